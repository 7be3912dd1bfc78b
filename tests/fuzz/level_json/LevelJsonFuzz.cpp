// Fuzz target: arbitrary bytes read as a level file. The reader either gives a level or one error
// line naming the source; a level it gives writes out as a file that reads back to the same text.
#include "game/state/LevelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const game::LevelFileResult result = game::parse_level_json(text, "fuzz.json");
  if (!result) {
    // One line, naming the source first.
    if (!result.error.starts_with("fuzz.json: ") || result.error.find('\n') != std::string::npos) std::abort();
    return 0;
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
  return 0;
}
