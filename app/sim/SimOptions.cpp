// Reading the simulator's command line with CLI11.
#include "app/sim/SimOptions.h"

#include <CLI/CLI.hpp>

#include <sstream>

namespace game::sim {

CommandLine parse_command_line(std::span<const char* const> args) {
  CLI::App app{"Plays a Zada & Revu level headless and prints the outcome as JSON.", "zadarevu-sim"};
  SimOptions options;
  std::string level_file;
  std::string save_dir;
  app.add_option("--level-file", level_file, "the level to play (a level JSON file)")->required();
  app.add_option("--moves", options.moves, "tokens: U D L R (Up Down Left Right), Z (undo), reset, wait:S");
  app.add_option("--seed", options.seed, "seed of the random source");
  app.add_option("--fps", options.fps, "frames per second of the fixed step")->check(CLI::Range(kMinFps, kMaxFps));
  app.add_option("--save-dir", save_dir, "folder of the save (save.db)");
  app.add_flag("--trace", options.trace, "one JSON line per frame event on stderr");

  CommandLine result;
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::CallForHelp&) {
    result.text = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exit_code = 2;
    std::string what = e.what();
    for (char& c : what)
      if (c == '\n' || c == '\r') c = ' ';
    result.text = "zadarevu-sim: bad command line: " + what;
    return result;
  }
  options.level_file = level_file;
  if (!save_dir.empty()) options.save_dir = std::filesystem::path(save_dir);
  result.options = std::move(options);
  return result;
}

}  // namespace game::sim
