// Where save.db lives when the game is not told otherwise.
#pragma once

#include <filesystem>

namespace platform {

// `override_dir` (the --save-dir option) when not empty; else $ZR_SAVE_DIR when set; else the XDG
// data folder ($XDG_DATA_HOME, else ~/.local/share) + "/zadarevu", as the desktop libraries'
// preference-path rules give it; else "zadarevu-data" in the working folder.
std::filesystem::path default_save_folder(const std::filesystem::path& override_dir = {});

}  // namespace platform
