// Pictures from files: every PNG of a folder into the picture library, named after the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class TextureLibrary;

// Largest picture file read, and most pixels decoded (64 MB of colour): the game's posters are
// 1920x1080.
inline constexpr std::size_t kMaxPictureFileBytes = std::size_t{64} << 20;
inline constexpr std::uint64_t kMaxPicturePixels = 4096 * 4096;

// Adds folder/NAME.png as the picture NAME, for every PNG there, decoded when first shown. A file
// that cannot be read (not a regular file, too big), whose header is no picture, or that declares
// more than kMaxPicturePixels, is left out with one warning line; one that fails to decode later
// is left out then, with its line. A missing folder adds nothing, silently (content is optional).
// Returns the number of pictures added; their names go to `names` when given.
int load_picture_folder(TextureLibrary& library, const std::filesystem::path& folder,
                        std::vector<std::string>* names = nullptr);

// Writes `width` x `height` RGBA pixels (rows from the top, or from the bottom when `bottom_up`,
// as a renderer reads them back) as a PNG file. Nothing when the whole file was written, else why
// not: a path that cannot be created, a full disk, a device that takes nothing.
std::optional<std::string> write_png_file(const std::filesystem::path& file, int width, int height,
                                          const std::uint8_t* rgba, bool bottom_up = false);

}  // namespace platform
