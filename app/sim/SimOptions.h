// The simulator's command line: zadarevu-sim --level-file FILE [--moves "U R R D Z"] [--seed N]
// [--fps 60] [--save-dir DIR] [--trace], or in scene mode zadarevu-sim --scene --level N
// [--levels-dir DIR] [--hints N] [--size WxH] [--moves "R click:pause back"] [--seed N] [--fps 60]
// [--save-dir DIR] [--settings FILE] [--trace], or in game mode zadarevu-sim --game [--levels-dir DIR]
// [--moves "wait-scene:Level1 R click:next"] [--seed N] [--fps 60] [--save-dir DIR] [--settings FILE]
// [--trace], or in editor mode zadarevu-sim --editor [--level-file F] [--size WxH]
// [--moves "edit:place:ground:2:3 edit:save:Mine edit:play R"] [--save-dir DIR]. A replay plays with --replay R instead
// of --moves (board mode: the level whose hash it names, from --level-file F or content/levels; scene mode: from the
// catalogue), and --save-replay R writes the run as one (board and scene modes).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace game::sim {

inline constexpr int kDefaultFps = 60;
inline constexpr int kMinFps = 1;
inline constexpr int kMaxFps = 1000;
inline constexpr std::uint32_t kDefaultSeed = 5489u;  // the random source's own default
inline constexpr int kMaxHints = 1000000;
inline constexpr int kMinScreenSide = 64;
inline constexpr int kMaxScreenSide = 16384;

struct SimOptions {
  std::filesystem::path level_file;
  // Scene mode: the real level scene with its controller, for catalogue entry `level` of the
  // level files in `levels_dir` (content/levels of the source tree unless given).
  bool scene = false;
  int level = 0;
  bool level_given = false;  // --level was on the command line
  std::optional<std::filesystem::path> levels_dir;
  std::optional<int> hints;  // the hint stock at the start; as saved (3 for a new player) unless given
  int width = 1920;          // the screen the scene lays out for (--size), in pixels
  int height = 1080;
  // Game mode: the whole game from the intro, with the host's online part.
  bool game = false;
  // Editor mode: the level editor's scene (on `level_file` when given), its edit tokens, and the
  // level scene "edit:play" goes on to.
  bool editor = false;
  // Scene and game modes: the settings.json to read (the save folder's when not given). Scene mode
  // has the online part only with it.
  std::optional<std::filesystem::path> settings;
  std::string moves;
  std::uint32_t seed = kDefaultSeed;
  int fps = kDefaultFps;
  std::optional<std::filesystem::path> save_dir;
  bool trace = false;
  // Board and scene modes: a replay to play (its moves at their frames, with its seed and frame
  // rate), and where to write the run as a replay.
  std::optional<std::filesystem::path> replay;
  std::optional<std::filesystem::path> save_replay;
  // The earliest frame of each token, counted from the frame the level took its first swipe (a
  // replay's frame stamps). Empty: each token as soon as the one before it has settled.
  std::vector<std::int64_t> token_frames;
};

struct CommandLine {
  std::optional<SimOptions> options;  // set when the simulator should run
  int exit_code = 0;                  // otherwise: 0 for --help, 2 for a bad command line
  std::string text;                   // the help text, or the one error line
};

// Reads the arguments (args[0] is the program name). Unknown flags, missing or malformed values,
// an fps outside 1 to 1000, a --size that is not WIDTHxHEIGHT with sides of 64 to 16384 pixels,
// extra words, more or fewer than one of --level-file, --scene and --game (--replay stands for
// --level-file), a negative --level or --hints, a flag of another mode, and --moves, --seed or
// --fps beside --replay (the replay holds them) are errors, reported in one line.
CommandLine parse_command_line(std::span<const char* const> args);

}  // namespace game::sim
