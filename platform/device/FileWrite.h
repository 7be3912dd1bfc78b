// Writing a whole file with every step checked: a full disk, a device that takes nothing or a
// failed close is an error, never a silent success.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

// Permission bits for files the game writes for the player alone (the save, the log, the kept
// sign-in), and for files anyone may read (pictures).
inline constexpr unsigned kOwnerOnlyFile = 0600;
inline constexpr unsigned kReadableFile = 0644;

// Creates `folder` (and any missing folder above it) when it is missing; the folders made are
// their owner's alone (0700). A folder that is there already is left as it is. False, with `ec`
// set, when it cannot be made.
bool create_owner_only_folder(const std::filesystem::path& folder, std::error_code& ec);

// Makes `file` its owner's alone: created empty with 0600 when missing, its group and other bits
// taken away when it is there (a file the game writes for the player). Nothing, or why not.
std::optional<std::string> make_owner_only_file(const std::filesystem::path& file);

// Replaces `file` with `bytes` (created with `mode` when new). Nothing when every byte was written
// and the file closed, else why not ("cannot write /dev/full: No space left on device").
std::optional<std::string> write_whole_file(const std::filesystem::path& file, std::string_view bytes,
                                            unsigned mode = kReadableFile);

// Replaces `file` with `bytes` through a temporary file beside it (`file` + ".tmp") and a rename, so
// a failed write leaves the old file whole. Nothing when it was replaced, else why not.
std::optional<std::string> replace_file_whole(const std::filesystem::path& file, std::string_view bytes,
                                              unsigned mode = kReadableFile);

}  // namespace platform
