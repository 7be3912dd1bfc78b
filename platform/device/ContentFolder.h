// Where the game's content (levels, texts, sounds, pictures) is: beside an installed program, or
// in the source tree it was built from.
#pragma once

#include "platform/device/Environment.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

inline constexpr std::string_view kContentDirVariable = "ZR_CONTENT_DIR";
// Installed programs keep their content here, relative to the folder of the program.
inline constexpr std::string_view kInstalledContent = "../share/zadarevu/content";

// First match wins: the ZR_CONTENT_DIR variable (when set and not empty); the installed content
// beside `program` (the running program's file; used when that folder exists); `source_content`.
std::filesystem::path resolve_content_folder(const std::optional<std::filesystem::path>& program,
                                             const std::filesystem::path& source_content,
                                             const EnvLookup& env = process_environment());

// The running program's own file, when the system can tell.
std::optional<std::filesystem::path> running_program();

}  // namespace platform
