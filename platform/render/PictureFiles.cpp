// PNG pictures through stb_image.
#include "platform/render/PictureFiles.h"

#include "platform/device/Log.h"
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

int load_picture_folder(TextureLibrary& library, const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return 0;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".png") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const auto& file : files) {
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) {
      log::warning("pictures: cannot decode {} ({}); it is left out", file.string(), stbi_failure_reason());
      continue;
    }
    Picture image;
    image.width = w;
    image.height = h;
    image.repeat = false;
    image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    copy_rows_flipped(pixels.get(), image.rgba.data(), w, h);
    if (library.add(file.stem().string(), std::move(image))) ++added;
  }
  return added;
}

}  // namespace platform
