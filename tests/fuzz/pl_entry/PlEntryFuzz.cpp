// Fuzz target: arbitrary bytes read as the save entry "PL", and the same bytes spliced into a
// real entry (so the damage lands deep inside levels, tiles and dialogs too). The reader either
// refuses an entry with SaveFormatError or gives a record whose entry reads back the same again.
#include "game/state/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// A small but complete state: two levels with tiles, hints and story lines, progress, a language.
const platform::SaveBytes& reference_entry() {
  static const platform::SaveBytes bytes = [] {
    game::GameAA aa;
    game::Level level;
    level.name = "Level1-0";
    level.tiles = {{game::TileType::StartRight, {0.0f, 0.0f, 0.0f}},
                   {game::TileType::BandaDosUp, {1.0f, 0.0f, 0.0f}, true, false, true, false},
                   {game::TileType::EndLeft, {2.0f, 0.0f, 0.0f}, false, true, false, true}};
    level.hints = {{game::MoveDir::Right}, {game::MoveDir::Up}};
    level.dialogs = {{game::Character::Dare, game::DialogType::Big, game::DialogCounter::Delay, 2, "line"},
                     {game::Character::Dore, game::DialogType::Small, game::DialogCounter::Step, 0, std::nullopt}};
    level.targetMoves = 2;
    aa.levels = {level, game::Level{}};
    aa.levelProps = {{0, 3, 2, 2, 1.0f, 1.0f, true, true}};
    aa.language = "English";
    return game::DataManager::Encode(aa);
  }();
  return bytes;
}

void check(const platform::SaveBytes& bytes) {
  game::GameAA record;
  try {
    record = game::DataManager::Decode(bytes);
  } catch (const platform::SaveFormatError&) {
    return;
  }
  // Compared as bytes rather than records: a NaN read from the entry never equals itself. A
  // level name stored as absent reads as the empty name, so the first encoding may differ from
  // the input by a few bytes a level; from then on it is a fixed point.
  const platform::SaveBytes encoded = game::DataManager::Encode(record);
  if (game::DataManager::Encode(game::DataManager::Decode(encoded)) != encoded) std::abort();
  if (encoded.size() > bytes.size() + 4 * record.levels.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  check(platform::SaveBytes(data, data + size));
  if (size < 2) return 0;
  // Splice: the first two bytes pick where the rest overwrites the reference entry.
  platform::SaveBytes spliced = reference_entry();
  const std::size_t at = (static_cast<std::size_t>(data[0]) << 8 | data[1]) % spliced.size();
  const std::size_t n = std::min(size - 2, spliced.size() - at);
  std::copy(data + 2, data + 2 + n, spliced.begin() + static_cast<std::ptrdiff_t>(at));
  check(spliced);
  return 0;
}
