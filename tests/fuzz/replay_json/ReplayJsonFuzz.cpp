// Fuzz target: arbitrary bytes read as a replay file, and the same bytes spliced into a real
// replay (so the damage lands inside the level, the moves and the result too, not only in the JSON
// syntax). The reader either gives a replay or one error line naming the source; a replay it gives
// keeps its promises (frames in order, no more moves than allowed) and writes out as a file that
// reads back to the same replay and the same text.
#include "game/state/ReplayFile.h"
#include "tests/fuzz/SpliceText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kReference = R"({
  "format": "zadarevu-replay",
  "version": 1,
  "level": {"name": "Level2-7", "hash": "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"},
  "seed": 5489,
  "fps": 60,
  "moves": [
    {"move": "U", "frame": 0},
    {"move": "Z", "frame": 31},
    {"move": "reset", "frame": 31},
    {"move": "L", "frame": 4000}
  ],
  "result": {"outcome": "playing", "moves": 1}
})";

void check(std::string_view text) {
  const game::ReplayFileResult result = game::parse_replay_json(text, "fuzz.zrr");
  if (!result) {
    if (!result.error.starts_with("fuzz.zrr: ") || result.error.find('\n') != std::string::npos) std::abort();
    return;
  }
  const game::Replay& replay = *result.replay;
  if (replay.moves.size() > game::kMaxReplayMoves || replay.levelHash.size() != 64) std::abort();
  for (std::size_t i = 1; i < replay.moves.size(); ++i)
    if (replay.moves[i].frame < replay.moves[i - 1].frame) std::abort();
  const std::string written = game::replay_to_json(replay);
  const game::ReplayFileResult again = game::parse_replay_json(written, "written.zrr");
  if (!again || !(*again.replay == replay) || game::replay_to_json(*again.replay) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check(input);
  if (const auto spliced = zr_fuzz::splice_text(kReference, data, size)) check(*spliced);
  return 0;
}
