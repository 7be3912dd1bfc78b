// The simulator's editor mode: the editor scene headless, its tokens, and the level scene that
// edit:play goes on to.
#include "app/sim/EditorScript.h"
#include "app/sim/SceneRun.h"
#include "app/sim/Simulator.h"
#include "game/editor/EditorController.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/state/GuestPlay.h"
#include "platform/core/World.h"
#include "platform/host/Engine.h"
#include "platform/input/SwipeInjector.h"

#include <cmath>

namespace game::sim {

namespace {

using editor::EditorController;
using editor::Slot;

// Plays a script of editor tokens on the editor scene without a window and reports what became of
// the draft. run_editor_mode turns down a bad script or level file before any game starts;
// play_editor then opens the scene and takes the tokens one by one. Each goes either to edit(),
// which works the controller or injects touches, or to scene_token(), which works the scene that
// is on. The draft lives in one shared EditorSession, so it is reset before and after the run.
// Once edit:play has left for the level scene there is no controller, and the last editor state
// taken is the one reported.
constexpr std::string_view kProgram = "zadarevu-sim";
constexpr int kFramesAfterEdit = 2;      // the picture built again, the interface shown
constexpr int kDragFramesPerSlot = 3;    // a finger's pace across the board
constexpr double kGestureSeconds = 2.0;  // the longest an injected gesture takes to play

EditorController* controller_of(LevelSession& session) {
  // Null when the scene that is on has no editor; the callers use this to tell the editor from the
  // level scene.
  return session.world().find_component<EditorController>();
}

// Plays queued touches out, then a few frames for what they set off.
void play_touches(LevelSession& session) {
  platform::Input& input = session.engine().input();
  // Ends as soon as the queued touches have played; the time limit only keeps a gesture that never
  // finishes from hanging the run.
  session.run_until([&input] { return !input.script_playing(); }, kGestureSeconds);
  session.run_frames(kFramesAfterEdit);
}

bool touch(LevelSession& session, EditorController& c, const EditorToken& token) {
  const editor::EditorBoardView* view = c.board.get();
  if (!view) return false;
  const auto from = view->screen_of({token.x, token.z});
  if (!from) return false;
  // Taken before the gesture, because a touch returns no result of its own: it counts as done only
  // if the draft's revision has moved on by the end.
  const std::uint64_t revision = editor::EditorSession::current().draft().revision();
  if (token.action == EditAction::Tap) {
    platform::inject_tap(session.engine().input(), *from);
  } else {
    const auto to = view->screen_of({token.x2, token.z2});
    if (!to) return false;
    const platform::Vec2 d = *to - *from;
    platform::Swipe drag;
    drag.start = *from;
    // The injector takes an angle and a length, so the screen offset is converted: an offset of
    // (50, 0) gives 0 degrees and 50 pixels, (0, 50) gives 90 degrees.
    drag.angle_degrees = std::atan2(d.y, d.x) * 180.0f / 3.14159265f;
    drag.length_pixels = std::hypot(d.x, d.y);
    const int slots = std::abs(token.x2 - token.x) + std::abs(token.z2 - token.z);
    // The steps along both axes are added up, so a drag from (0, 0) to (2, 1) covers 3 slots and
    // takes 9 frames, unless the default is longer. A longer drag thus gets more frames to pass
    // over its slots.
    drag.move_frames = std::max(platform::Swipe::kDefaultMoveFrames, slots * kDragFramesPerSlot);
    platform::inject_swipe(session.engine().input(), drag);
  }
  play_touches(session);
  return editor::EditorSession::current().draft().revision() != revision;
}

// One edit token on the editor scene; whether it did what it says.
bool edit(LevelSession& session, const EditorToken& token, std::optional<std::string>& saved) {
  EditorController* c = controller_of(session);
  if (!c) return false;
  const Slot slot{token.x, token.z};
  bool done = false;
  switch (token.action) {
    case EditAction::Place:
      done = c->place(token.kind, slot).changed;
      break;
    case EditAction::Remove:
      done = c->remove(slot).changed;
      break;
    case EditAction::Rotate:
      done = c->rotate(slot).changed;
      break;
    case EditAction::Raise:
      done = c->raise(slot).changed;
      break;
    case EditAction::Select:
      // Selecting changes no tile and gives nothing to test, so it counts as done.
      c->select(token.kind);
      done = true;
      break;
    case EditAction::Tap:
    case EditAction::Drag:
      done = touch(session, *c, token);
      break;
    case EditAction::Undo:
      done = c->undo();
      break;
    case EditAction::Redo:
      done = c->redo();
      break;
    case EditAction::Save:
    case EditAction::SaveDraft: {
      c->set_name(token.name);
      // A plain draft save stops at the first test and waits for no proof here. The proof is read
      // only after the wait has succeeded. When it finds no win, a Save token still saves, but as
      // a draft.
      const bool finished = token.action == EditAction::Save && c->wait_for_proof() && c->proof()->solvable();
      const editor::SaveOutcome outcome = c->save(finished ? editor::SaveKind::Finished : editor::SaveKind::Draft);
      if (outcome.ok()) saved = outcome.file.string();
      done = outcome.ok();
      break;
    }
    case EditAction::Play:
      // Returns without the waiting below, since the play goes on to the level scene and `c` must
      // not be used after that.
      if (!c->wait_for_proof() || !c->play()) return false;
      session.follow();
      return true;
    case EditAction::Scene:
      return false;
  }
  // Lets the proof catch up with the edit before the next token or the report reads it.
  c->wait_for_proof();
  session.run_frames(kFramesAfterEdit);
  return done;
}

// A scene token where the editor is on: the back key and waits play, the level's own tokens wait for
// the level scene edit:play goes to.
bool scene_token(GameSession& game, const SceneToken& token, SimResult& result) {
  LevelSession& session = game.play();
  const bool editing = controller_of(session) != nullptr;
  const bool waits = token.action == SceneAction::Move && token.move.kind == TokenKind::Wait;
  // With the editor on, only the back key and waits go through; other scene tokens are refused and
  // recorded as not accepted.
  if (editing && token.action != SceneAction::Back && !waits) return false;
  return play_scene_token(game, token, result);
}

EditorOut editor_out(const EditorController& c, const std::optional<std::string>& saved) {
  EditorOut out;
  const Level& level = editor::EditorSession::current().draft().level();
  out.tiles = static_cast<int>(level.tiles.size());
  out.targetMoves = level.targetMoves;
  out.saved = saved;
  out.status = c.status();
  // A proof of an earlier draft would mislead, so the verdict and its numbers are filled in only
  // when the proof belongs to the present one.
  if (c.proof_current()) {
    const editor::ProofAnswer& p = *c.proof();
    out.verdict = std::string(editor::verdict_name(p.verdict));
    out.solvable = p.solvable();
    out.optimum = p.optimum;
    out.liveStates = p.liveStates;
    out.deadEndShare = p.deadEndShare;
  }
  return out;
}

SimResult play_editor(const EditorScript& script, const SimOptions& options, const std::filesystem::path& save,
                      std::ostream* trace) {
  editor::EditorSession& session = editor::EditorSession::current();
  // Clears what an earlier run may have left in the shared session before the folder and the file
  // are set.
  session.reset();
  session.set_data_folder(save);
  if (!options.level_file.empty()) session.open_file(options.level_file);
  SimResult result;
  std::optional<std::string> saved;
  {
    // The game lives in this inner block, so it is gone before the guest play is ended and the
    // session is reset below.
    TracedGame run(game_session_options(options, save, false), trace);
    LevelSession& play = run.game.play();
    editor::register_editor_scene(play.engine().scenes(), {}, content_folder() / "levels");
    run.tracer.event("start");
    const bool ready = play.enter(std::string(kEditorSceneName));
    run.tracer.event("ready", {{"value", ready}});
    if (EditorController* c = controller_of(play)) {
      c->wait_for_proof();
      play.run_frames(kFramesAfterEdit);
    }
    for (std::size_t i = 0; i < script.tokens.size(); ++i) {
      const EditorToken& token = script.tokens[i];
      run.tracer.event("token", {{"index", i}, {"token", token.text}});
      const bool accepted =
          token.action == EditAction::Scene ? scene_token(run.game, token.scene, result) : edit(play, token, saved);
      // Recorded for refused tokens too, so the list matches the script token by token.
      result.swipes.push_back({token.text, accepted});
      // The editor as the player last saw it: a level played from it keeps its proof there.
      if (const EditorController* c = controller_of(play); c && token.action != EditAction::Play)
        result.editor = editor_out(*c, saved);
      run.tracer.event("settled", {{"index", i}, {"token", token.text}, {"accepted", accepted}});
    }
    // Without a controller the state taken in the loop stays, and only its saved path is brought
    // up to date on the next line.
    if (const EditorController* c = controller_of(play)) result.editor = editor_out(*c, saved);
    if (result.editor) result.editor->saved = saved;
    run.tracer.event("end");
    // Must run inside the block, as it reads the game and the tracer that end with it.
    finish(result, run.game, run.tracer, trace);
  }
  // Nothing of the run outlives it in the process: the player's record back, the session empty.
  GuestPlay::End();
  session.reset();
  return result;
}

}  // namespace

int run_editor_mode(const SimOptions& options, std::ostream& out, std::ostream& err) {
  const EditorScript script = parse_editor_moves(options.moves);
  if (!script.ok()) {
    err << kProgram << ": --moves: " << script.error << '\n';
    return kExitBadInput;
  }
  if (!options.level_file.empty()) {
    // Opened here only to report a bad file early with its reason; play_editor opens it again in
    // the session.
    if (const editor::OpenedLevel opened = editor::open_level_file(options.level_file); !opened.document) {
      err << kProgram << ": " << opened.error << '\n';
      return kExitBadInput;
    }
  }
  return print_run(options, out, err, [&](const std::filesystem::path& save) {
    // The trace goes to `err`, apart from the result on `out`; a null pointer turns it off.
    return play_editor(script, options, save, options.trace ? &err : nullptr);
  });
}

}  // namespace game::sim
