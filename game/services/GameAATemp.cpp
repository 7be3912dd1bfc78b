// Writing and reading the cloud copy's JSON form.
#include "game/services/GameAATemp.h"

#include "platform/json/JsonError.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

// Turns the part of the game state that is kept online into JSON text and back. From takes a
// snapshot of the state, ToJson writes it by hand in a fixed key order, and FromJson reads it into
// a fresh record or reports why it could not. Reading checks form and types only; whether the
// values fit the catalogue is decided later by CloudCopy::Problem. A new field therefore has to be
// added to From, ToJson, FromJson and CloudCopy::RestoreData together.
const char* flag(bool value) {
  return value ? "true" : "false";
}

// The shortest text that reads back to the same float. JSON has no infinity or NaN: such a time
// (never made by play) is written as 0 rather than as a text no reader would take.
std::string number(float value) {
  if (!std::isfinite(value)) return "0";
  return fmt::format("{}", value);
}

}  // namespace

// The records are copied by value, so later play does not change a copy already taken.
GameAATemp GameAATemp::From(const GameAA& state) {
  GameAATemp copy;
  copy.totalMedals = state.totalMedals;
  copy.availableHints = state.availableHints;
  copy.levelProps = state.levelProps;
  copy.adFree = state.adFree;
  copy.currentLevelID = state.currentLevelID;
  return copy;
}

std::string ToJson(const GameAATemp& copy) {
  // Doubled braces are fmt's escape for a single one. An empty record with no levels comes out as
  // {"totalMedals":0,"availableHints":0,"levelProps":[],"adFree":false,"currentLevelID":0}.
  std::string out =
      fmt::format(R"({{"totalMedals":{},"availableHints":{},"levelProps":[)", copy.totalMedals, copy.availableHints);
  for (std::size_t i = 0; i < copy.levelProps.size(); ++i) {
    const LevelProps& p = copy.levelProps[i];
    // The comma goes before every element but the first, as JSON allows none after the last.
    if (i > 0) out += ',';
    out += fmt::format(
        R"({{"id":{},"stars":{},"bestMoves":{},"lastMoves":{},"bestTime":{},"lastTime":{},"levelUnlock":{},"levelComplete":{}}})",
        p.id, p.stars, p.bestMoves, p.lastMoves, number(p.bestTime), number(p.lastTime), flag(p.levelUnlock),
        flag(p.levelComplete));
  }
  out += fmt::format(R"(],"adFree":{},"currentLevelID":{}}})", flag(copy.adFree), copy.currentLevelID);
  return out;
}

GameAATempRead FromJson(std::string_view json) {
  GameAATempRead result;
  try {
    const nlohmann::json document = platform::parse_json(json);
    platform::JsonReader root(document, platform::UnknownKeys::Collect);
    root.expect_object();
    GameAATemp copy;
    // The field's own initial value is passed as the fallback, which is how a missing key keeps
    // it.
    copy.totalMedals = root.get<std::int32_t>("totalMedals", copy.totalMedals);
    copy.availableHints = root.get<std::int32_t>("availableHints", copy.availableHints);
    root.read_list("levelProps", [&](platform::JsonReader& element) {
      element.expect_object();
      // A new record for each element, so a key missing from one does not inherit the value of the
      // element before it.
      LevelProps p;
      p.id = element.get<std::int32_t>("id", p.id);
      p.stars = element.get<std::int32_t>("stars", p.stars);
      p.bestMoves = element.get<std::int32_t>("bestMoves", p.bestMoves);
      p.lastMoves = element.get<std::int32_t>("lastMoves", p.lastMoves);
      p.bestTime = element.get<float>("bestTime", p.bestTime);
      p.lastTime = element.get<float>("lastTime", p.lastTime);
      p.levelUnlock = element.get<bool>("levelUnlock", p.levelUnlock);
      p.levelComplete = element.get<bool>("levelComplete", p.levelComplete);
      copy.levelProps.push_back(p);
    });
    copy.adFree = root.get<bool>("adFree", copy.adFree);
    copy.currentLevelID = root.get<std::int32_t>("currentLevelID", copy.currentLevelID);
    root.finish();
    // Set only after finish() has returned. An error thrown anywhere above leaves result.copy
    // empty, so a caller cannot receive a partly filled record.
    result.copy = std::move(copy);
  } catch (const platform::JsonError& e) {
    result.error = e.where() + ": " + e.reason();
  }
  return result;
}

}  // namespace game
