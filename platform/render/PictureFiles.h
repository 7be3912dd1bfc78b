// Pictures from files: every PNG of a folder into the picture library, named after the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform {

class TextureLibrary;

// Largest picture file read, and most pixels decoded (64 MB of colour): the game's posters are
// 1920x1080.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;
inline constexpr std::uint64_t kMaxPicturePixels = 4096 * 4096;

// Adds folder/NAME.png as the picture NAME, for every PNG there. A file that cannot be read (not a
// regular file, too big) or decoded, or that declares more than kMaxPicturePixels, is left out
// with one warning line; a missing folder adds nothing, silently (content is optional). Returns
// the number of pictures added.
int load_picture_folder(TextureLibrary& library, const std::filesystem::path& folder);

}  // namespace platform
