// Writing a whole file with every step checked: a full disk, a device that takes nothing or a
// failed close is an error, never a silent success.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Permission bits for files the game writes for the player alone (the save, the log, the kept
// sign-in), and for files anyone may read (pictures).
inline constexpr unsigned kOwnerOnlyFile = 0600;
inline constexpr unsigned kReadableFile = 0644;

// Replaces `file` with `bytes` (created with `mode` when new). Nothing when every byte was written
// and the file closed, else why not ("cannot write /dev/full: No space left on device").
std::optional<std::string> write_whole_file(const std::filesystem::path& file, std::string_view bytes,
                                            unsigned mode = kReadableFile);

}  // namespace platform
