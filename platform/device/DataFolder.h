// The user's data folder (save, settings, log): where it is, creating it, and opening the log there.
#pragma once

#include "platform/device/Environment.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kDataFolderName = "zadarevu";
inline constexpr std::string_view kSaveDirVariable = "ZR_SAVE_DIR";
inline constexpr std::string_view kLogFileName = "zadarevu.log";

struct DataFolderChoice {
  std::filesystem::path path;  // absolute
  std::string source;          // what chose it: "--save-dir", "ZR_SAVE_DIR", "XDG_DATA_HOME" or "HOME"
};

// Where the data folder is, first match wins: the host's --save-dir; the ZR_SAVE_DIR variable;
// $XDG_DATA_HOME/zadarevu (only an absolute XDG_DATA_HOME counts, as the XDG rules say);
// $HOME/.local/share/zadarevu. Empty values count as unset; a relative --save-dir or ZR_SAVE_DIR
// is taken from the current folder. Nothing when none applies.
std::optional<DataFolderChoice> resolve_data_folder(const std::optional<std::filesystem::path>& save_dir,
                                                    const EnvLookup& env);

// Resolves the folder and creates it when missing (readable by its owner only, as it holds account
// settings). Nothing, with one error line, when there is no folder to be had; the game then runs
// without saving.
std::optional<std::filesystem::path> prepare_data_folder(const std::optional<std::filesystem::path>& save_dir,
                                                         const EnvLookup& env = process_environment());

// Also writes the log to zadarevu.log in `folder`.
bool open_log_in(const std::filesystem::path& folder);

}  // namespace platform
