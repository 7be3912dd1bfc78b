// PNG pictures through stb_image.
#include "platform/render/PictureFiles.h"

#include "platform/device/Log.h"
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {
// The picture in `file`, or an empty one (with a warning) when it cannot be decoded.
Picture decode_picture(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
  Picture image;
  if (!pixels) {
    log::warning("pictures: cannot decode {} ({}); it is left out", file.string(), stbi_failure_reason());
    return image;
  }
  image.width = w;
  image.height = h;
  image.repeat = false;
  image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  copy_rows_flipped(pixels.get(), image.rgba.data(), w, h);
  return image;
}
}  // namespace

int load_picture_folder(TextureLibrary& library, const std::filesystem::path& folder, std::vector<std::string>* names) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const auto& file : files) {
    // The header now, so a file that is no picture is named at the start; the pixels when the
    // picture is first shown.
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(file.c_str(), &w, &h, &channels)) {
      log::warning("pictures: cannot decode {} ({}); it is left out", file.string(), stbi_failure_reason());
      continue;
    }
    library.add_lazy(file.stem().string(), [file] { return decode_picture(file); });
    if (names) names->push_back(file.stem().string());
    ++added;
  }
  return added;
}

}  // namespace platform
