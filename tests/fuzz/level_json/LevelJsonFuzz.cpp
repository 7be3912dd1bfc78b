// Fuzz target: arbitrary bytes read as a level file, and the same bytes spliced into a real level
// (so the damage lands inside tiles, hints and dialogs too, not only in the JSON syntax). The
// reader either gives a level or one error line naming the source; a level it gives writes out as
// a file that reads back to the same level and the same text.
#include "game/state/LevelFile.h"
#include "tests/fuzz/SpliceText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kReference = R"({
  "name": "Level2-7", "environment": "Environment12", "isLiftOn": true, "isStarMode": false,
  "targetTime": 42.5, "camPosition": [1.5, 8, -3.25], "fieldOfView": 55, "fogDistance": [12, 30.5],
  "tiles": [
    {"type": "StartUp", "pos": [0, 0, 0]},
    {"type": "Slot", "pos": [1, 0, 0]},
    {"type": "Empty2nd", "pos": [2, 0, 0], "hasStar": true},
    {"type": "Lift", "pos": [3, 0, 0], "still": false},
    {"type": "Empty", "pos": [4, 0, 0], "liftOn": true, "endPoint": false},
    {"type": "EndDown", "pos": [7, 0, 0], "endPoint": true}
  ],
  "hints": ["Right", "Up"],
  "targetMoves": 2,
  "dialogs": [
    {"character": "Dare", "dialogType": "Big", "dialogCounter": "Delay", "counter": 3, "text": "a"},
    {"character": "Zezad", "counter": 2, "text": null}
  ]
})";

void check(std::string_view text) {
  const game::LevelFileResult result = game::parse_level_json(text, "fuzz.json");
  if (!result) {
    // One line, naming the source first.
    if (!result.error.starts_with("fuzz.json: ") || result.error.find('\n') != std::string::npos) std::abort();
    return;
  }
  if (!result.error.empty()) std::abort();
  // Whatever was read can be written, and the written file is a fixed point of read + write.
  std::string error;
  const std::optional<std::string> written = game::level_to_json(*result.level, &error);
  if (!written) std::abort();
  const game::LevelFileResult again = game::parse_level_json(*written, "written.json");
  if (!again || !(*again.level == *result.level)) std::abort();
  const std::optional<std::string> rewritten = game::level_to_json(*again.level, &error);
  if (!rewritten || *rewritten != *written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  check(input);
  if (const auto spliced = zr_fuzz::splice_text(kReference, data, size)) check(*spliced);
  return 0;
}
