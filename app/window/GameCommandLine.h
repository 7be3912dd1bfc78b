// The game's command line: which levels, the window, and the scripted screenshot run.
#pragma once

#include "app/window/WindowGame.h"

#include <optional>
#include <string>

namespace game::window {

struct CommandLine {
  GameOptions game;
  bool headless_demo = false;
  std::optional<int> exit_code;  // set when the program should stop now (help, or a bad argument)
};

// Reads the arguments. Without --level-file the game plays content/levels/*.json in name order,
// or the bundled demo levels when that folder has none. `content` is the content folder; the
// --language names are the languages of its text tables. A bad value: one error line naming it
// (and the known values), exit status 2.
CommandLine parse_command_line(int argc, const char* const* argv, const std::filesystem::path& content,
                               const std::filesystem::path& demo_levels);

// "1280x720" → width and height; nullopt unless both are whole numbers from 64 to 16384.
std::optional<std::pair<int, int>> parse_size(std::string_view text);

}  // namespace game::window
