// Fuzz target: arbitrary bytes read as the cloud copy's JSON, as an answer from the database
// would be. The reader gives a copy or an error; a copy writes out as text that reads back to the
// same copy and the same text; the check before a restore never lets an invalid copy through, and
// a copy it passes restores into a state whose current level has a progress record.
#include "game/services/CloudCopy.h"
#include "game/services/GameAATemp.h"
#include "platform/device/Log.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kCatalogue = 12;

game::GameAA Device() {
  game::GameAA state;
  for (std::size_t i = 0; i < kCatalogue; ++i) {
    game::Level level;
    level.name = "Level1-" + std::to_string(i);
    state.levels.push_back(level);
  }
  game::LevelProps first;
  first.levelUnlock = true;
  state.levelProps.push_back(first);
  return state;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::log::set_stderr(false);
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::GameAATempRead read = game::FromJson(text);
  if (!read.copy) {
    if (read.error.empty()) std::abort();
    return 0;
  }
  const std::string json = game::ToJson(*read.copy);
  const game::GameAATempRead again = game::FromJson(json);
  if (!again.copy || !(*again.copy == *read.copy) || game::ToJson(*again.copy) != json) std::abort();

  game::GameManager::AA(Device());
  const bool valid = !game::CloudCopy::Problem(*read.copy, game::GameManager::AA()).has_value();
  const bool applied = game::CloudCopy::RestoreData(&*read.copy);
  if (applied != valid) std::abort();
  const game::GameAA& aa = game::GameManager::AA();
  if (applied) {
    if (aa.currentLevelID < 0 || static_cast<std::size_t>(aa.currentLevelID) >= aa.levelProps.size()) std::abort();
    if (aa.levelProps.size() > aa.levels.size()) std::abort();
  } else if (!(aa == Device())) {
    std::abort();  // a refused copy changes nothing
  }
  return 0;
}
