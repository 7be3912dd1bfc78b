// Pictures from files: every PNG of a folder into the picture library, named after the file.
#pragma once

#include <filesystem>

namespace platform {

class TextureLibrary;

// Adds folder/NAME.png as the picture NAME, for every PNG there. A file that cannot be decoded is
// left out with one warning line; a missing folder adds nothing, silently (content is optional).
// Returns the number of pictures added.
int load_picture_folder(TextureLibrary& library, const std::filesystem::path& folder);

}  // namespace platform
