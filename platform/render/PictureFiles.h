// Pictures from files: every PNG of a folder into the picture library, named after the file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace platform {

class TextureLibrary;

// Adds folder/NAME.png as the picture NAME, for every PNG there, decoded when first shown. A file
// whose header is no picture is left out with one warning line; a missing folder adds nothing,
// silently (content is optional). Returns the number of pictures added; their names go to `names`
// when given.
int load_picture_folder(TextureLibrary& library, const std::filesystem::path& folder,
                        std::vector<std::string>* names = nullptr);

}  // namespace platform
