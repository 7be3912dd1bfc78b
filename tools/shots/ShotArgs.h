// The picture tools' command line: --out FOLDER, --size WIDTHxHEIGHT and, for the tools that take
// them, input files; and the one-line report of a command line that cannot be used.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shots {

// The defaults are the documentation's pictures: docs/screenshots of the source tree, 1600 x 900.
struct ShotOptions {
  static constexpr int kDefaultWidth = 1600;
  static constexpr int kDefaultHeight = 900;
  // Pictures smaller than this show nothing useful; larger ones are beyond what a window holds.
  static constexpr int kMinSide = 64;
  static constexpr int kMaxSide = 8192;

  std::filesystem::path out = std::filesystem::path(ZR_SOURCE_DIR) / "docs" / "screenshots";
  int width = kDefaultWidth;
  int height = kDefaultHeight;
  std::vector<std::filesystem::path> inputs;
};

// Whether a tool takes input files after its options (at least one), or none at all.
enum class Inputs { None, AtLeastOne };

struct ShotArgs {
  ShotOptions options;
  std::string error;  // empty when the command line can be used
  explicit operator bool() const { return error.empty(); }
};

// Reads the arguments after the program name over `defaults`. An unknown option, an option
// without its value, a size that is not WIDTHxHEIGHT in whole pixels within the limits, an input
// where none is taken or none where one is needed: an error saying which.
ShotArgs parse_shot_args(std::span<const std::string_view> args, ShotOptions defaults, Inputs inputs);
ShotArgs parse_shot_args(int argc, char** argv, ShotOptions defaults, Inputs inputs);

// Writes "TOOL: ERROR (usage: USAGE)" as one line to stderr and returns 2, the exit status of a
// command line that cannot be used.
int usage_error(std::string_view tool, std::string_view error, std::string_view usage);

}  // namespace shots
