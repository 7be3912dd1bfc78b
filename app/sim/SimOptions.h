// The simulator's command line: zadarevu-sim --level-file FILE [--moves "U R R D Z"] [--seed N]
// [--fps 60] [--save-dir DIR] [--trace].
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace game::sim {

inline constexpr int kDefaultFps = 60;
inline constexpr int kMinFps = 1;
inline constexpr int kMaxFps = 1000;
inline constexpr std::uint32_t kDefaultSeed = 5489u;  // the random source's own default

struct SimOptions {
  std::filesystem::path level_file;
  std::string moves;
  std::uint32_t seed = kDefaultSeed;
  int fps = kDefaultFps;
  std::optional<std::filesystem::path> save_dir;
  bool trace = false;
};

struct CommandLine {
  std::optional<SimOptions> options;  // set when the simulator should run
  int exit_code = 0;                  // otherwise: 0 for --help, 2 for a bad command line
  std::string text;                   // the help text, or the one error line
};

// Reads the arguments (args[0] is the program name). Unknown flags, missing or malformed values,
// an fps outside 1 to 1000 and extra words are errors, reported in one line.
CommandLine parse_command_line(std::span<const char* const> args);

}  // namespace game::sim
