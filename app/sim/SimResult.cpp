// The simulator's JSON output.
#include "app/sim/SimResult.h"

#include <cmath>

namespace game::sim {

namespace {
// Builds the JSON object of a finished run, from rounded numbers through rectangles and boxes up
// to the whole layout and outcome. Keys are written in a fixed order, which ordered_json keeps, so
// equal outcomes give equal text. The board part comes first; the scene, editor and online parts
// follow when the run has them. A missing value shows in one of two ways, as a key left out or as
// a key holding null, and readers of the output have to expect the one used for each key.
constexpr double kPositionScale = 100.0;  // 2 decimals

double rounded(float v) {
  // Works in double so that the output stays short: 1.234567 becomes 123.4567, then 123, then
  // 1.23. A float 1.23 merely widened would print as 1.2300000190734863.
  const double r = std::round(static_cast<double>(v) * kPositionScale) / kPositionScale;
  // -0.004 scales to -0.4 and rounds to -0.0, which compares equal to 0.0 and so is replaced by
  // the positive zero.
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

// A screen rectangle as x, y (its bottom-left corner), width and height in pixels.
nlohmann::ordered_json rect_json(const platform::Rect& r) {
  // Each number is rounded on its own, so sums can be off by 0.01: x 0.004 and width 1.004 print
  // as 0 and 1, though the right edge at 1.008 would round to 1.01.
  return {{"x", rounded(r.min.x)},
          {"y", rounded(r.min.y)},
          {"width", rounded(r.size().x)},
          {"height", rounded(r.size().y)}};
}

nlohmann::ordered_json box_json(const ScreenBox& box) {
  nlohmann::ordered_json out = rect_json(box.rect);
  out["name"] = box.name;
  out["kind"] = box.kind;
  if (!box.parent.empty()) out["parent"] = box.parent;
  return out;
}

nlohmann::ordered_json layout_json(const LayoutReadout& layout) {
  nlohmann::ordered_json out;
  out["screen"] = {{"width", rounded(layout.screen.x)}, {"height", rounded(layout.screen.y)}};
  out["free"] = rect_json(layout.free);
  // Made an array explicitly, because a default ordered_json is null and an empty list would print
  // as null instead of [].
  nlohmann::ordered_json panels = nlohmann::ordered_json::array();
  for (const ScreenBox& p : layout.panels) panels.push_back(box_json(p));
  out["panels"] = std::move(panels);
  // The key stays, with null, when there is no board, unlike "hand" below, which is left out.
  out["board"] = layout.board ? rect_json(*layout.board) : nlohmann::ordered_json();
  nlohmann::ordered_json characters = nlohmann::ordered_json::array();
  for (const LayoutReadout::Figure& f : layout.characters) {
    nlohmann::ordered_json c = box_json(f.box);
    c["standing"] = f.standing;
    characters.push_back(std::move(c));
  }
  out["characters"] = std::move(characters);
  nlohmann::ordered_json bubbles = nlohmann::ordered_json::array();
  // Bubbles give only their rectangle; the box's name, kind and parent are dropped.
  for (const ScreenBox& b : layout.bubbles) bubbles.push_back(rect_json(b.rect));
  out["bubbles"] = std::move(bubbles);
  if (layout.hand) out["hand"] = rect_json(*layout.hand);
  return out;
}
}  // namespace

nlohmann::ordered_json position_json(const platform::Vec3& v) {
  return nlohmann::ordered_json::array({rounded(v.x), rounded(v.y), rounded(v.z)});
}

nlohmann::ordered_json to_json(const SimResult& result) {
  nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
  for (const TileOut& t : result.tiles)
    tiles.push_back({{"id", t.id}, {"type", t.type}, {"pos", position_json(t.pos)}});
  nlohmann::ordered_json swipes = nlohmann::ordered_json::array();
  // nlohmann reads a braced list as an object when each element is a pair starting with a string,
  // as here; otherwise it would become an array.
  for (const SwipeOut& s : result.swipes) swipes.push_back({{"token", s.token}, {"accepted", s.accepted}});
  nlohmann::ordered_json out;
  out["moves"] = result.moves;
  out["theyMet"] = result.theyMet;
  out["showWin"] = result.showWin;
  out["isGameOver"] = result.isGameOver;
  out["liftOnOff"] = result.liftOnOff;
  out["zada"] = position_json(result.zada);
  out["revu"] = position_json(result.revu);
  out["tiles"] = std::move(tiles);
  out["swipes"] = std::move(swipes);
  out["sounds"] = result.sounds;
  if (result.hintFromHere) out["hintFromHere"] = *result.hintFromHere;
  // The scene's keys go straight into the top object beside the board's, so a new one must not
  // reuse a name from above. "panels" here lists names, while the boxes of the panels are under
  // "layout".
  if (const SceneOut* scene = result.scene ? &*result.scene : nullptr) {
    out["scene"] = scene->scene;
    out["currentLevelID"] = scene->currentLevelID;
    out["panels"] = scene->panels;
    nlohmann::ordered_json labels = nlohmann::ordered_json::object();
    // Keyed by name: if two labels share one, the later text replaces the earlier.
    for (const auto& [name, text] : scene->labels) labels[name] = text;
    out["labels"] = std::move(labels);
    out["winStars"] = scene->winStars;
    nlohmann::ordered_json props = nlohmann::ordered_json::array();
    // The times are not passed through rounded(), so a float of 0.1 prints as 0.10000000149011612.
    for (const LevelPropsOut& p : scene->levelProps)
      props.push_back({{"id", p.id},
                       {"stars", p.stars},
                       {"bestMoves", p.bestMoves},
                       {"lastMoves", p.lastMoves},
                       {"bestTime", p.bestTime},
                       {"lastTime", p.lastTime},
                       {"levelUnlock", p.levelUnlock},
                       {"levelComplete", p.levelComplete}});
    out["levelProps"] = std::move(props);
    out["totalMedals"] = scene->totalMedals;
    out["totalStars"] = scene->totalStars;
    out["availableHints"] = scene->availableHints;
    out["isPaused"] = scene->isPaused;
    out["timeScale"] = scene->timeScale;
    out["isHintMode"] = scene->isHintMode;
    out["currentHintID"] = scene->currentHintID;
    out["isDialogOn"] = scene->isDialogOn;
    // The direction is written only together with the shown flag; the hand's rectangle is in the
    // layout.
    if (scene->handShown) out["hand"] = {{"shown", *scene->handShown}, {"direction", scene->handDirection}};
    out["dialogLines"] = scene->dialogLines;
    if (scene->levelSelectBlock) out["levelSelect"] = {{"currentBlock", *scene->levelSelectBlock}};
    // Both branches have to be JSON values for the conditional to have one type; the empty one
    // prints as null.
    out["language"] = scene->language ? nlohmann::ordered_json(*scene->language) : nlohmann::ordered_json();
    out["sfxOnOff"] = scene->sfxOnOff;
    out["dialogsOnOff"] = scene->dialogsOnOff;
    out["shadowOnOff"] = scene->shadowOnOff;
    out["focus"] = scene->focus ? nlohmann::ordered_json(*scene->focus) : nlohmann::ordered_json();
    out["layout"] = layout_json(scene->layout);
  }
  // Unlike the scene's, these values are gathered under a key of their own, so "tiles" here, a
  // count, does not clash with the tile list above.
  if (const EditorOut* e = result.editor ? &*result.editor : nullptr) {
    nlohmann::ordered_json editor;
    editor["verdict"] = e->verdict;
    editor["solvable"] = e->solvable;
    editor["optimum"] = e->optimum;
    editor["liveStates"] = e->liveStates;
    editor["deadEndShare"] = e->deadEndShare ? nlohmann::ordered_json(*e->deadEndShare) : nlohmann::ordered_json();
    editor["tiles"] = e->tiles;
    editor["targetMoves"] = e->targetMoves;
    editor["saved"] = e->saved ? nlohmann::ordered_json(*e->saved) : nlohmann::ordered_json();
    editor["status"] = e->status;
    out["editor"] = std::move(editor);
  }
  if (const OnlineOut* online = result.online ? &*result.online : nullptr) {
    out["achievements"] = online->achievements;
    nlohmann::ordered_json boards = nlohmann::ordered_json::array();
    // A list of objects, not an object keyed by id, so order and repeated entries survive; the
    // notifications below are kept the same way.
    for (const auto& [id, best] : online->leaderboards) boards.push_back({{"id", id}, {"score", best}});
    out["leaderboards"] = std::move(boards);
    nlohmann::ordered_json posted = nlohmann::ordered_json::array();
    for (const auto& [title, text] : online->notifications) posted.push_back({{"title", title}, {"text", text}});
    out["notifications"] = std::move(posted);
    nlohmann::ordered_json cloud = nlohmann::ordered_json::array();
    for (const CloudRequestOut& r : online->cloud)
      cloud.push_back({{"method", r.method}, {"path", r.path}, {"status", r.status}});
    out["cloud"] = std::move(cloud);
  }
  // Still a value, not text: print_result dumps it on one line and replaces bytes that are not
  // valid UTF-8.
  return out;
}

}  // namespace game::sim
