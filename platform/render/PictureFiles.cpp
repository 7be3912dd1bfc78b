// PNG pictures through stb_image.
#include "platform/render/PictureFiles.h"

#include "platform/device/FileRead.h"
#include "platform/device/FileWrite.h"
#include "platform/device/Log.h"
#include "platform/render/Texture.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {
// The picture in the bytes of `file`, or an empty one (with a warning) when they do not decode.
Picture decode_picture(const std::filesystem::path& file, const std::string& bytes) {
  int w = 0, h = 0, channels = 0;
  std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                            &channels, 4),
      stbi_image_free);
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
    FileRead read = read_regular_file(file, kMaxPictureFileBytes);
    if (!read) {
      log::warning("pictures: cannot read {} ({}); it is left out", file.string(), read.problem);
      continue;
    }
    const auto* bytes = reinterpret_cast<const stbi_uc*>(read.bytes.data());
    const int size = static_cast<int>(read.bytes.size());
    int w = 0, h = 0, channels = 0;
    // The header says how big the picture is before a byte of it is decoded: a small file may
    // claim billions of pixels. The pixels themselves are decoded when the picture is first shown.
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
      log::warning("pictures: cannot decode {} ({}); it is left out", file.string(), stbi_failure_reason());
      continue;
    }
    if (static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h) > kMaxPicturePixels) {
      log::warning("pictures: {} is {}x{} pixels, more than the {} a picture may have; it is left out", file.string(),
                   w, h, kMaxPicturePixels);
      continue;
    }
    auto kept = std::make_shared<const std::string>(std::move(read.bytes));
    library.add_lazy(file.stem().string(), [file, kept] { return decode_picture(file, *kept); });
    if (names) names->push_back(file.stem().string());
    ++added;
  }
  return added;
}

std::optional<std::string> write_png_file(const std::filesystem::path& file, int width, int height,
                                          const std::uint8_t* rgba, bool bottom_up) {
  // The encoder's own file writing ignores a failed write or close; it encodes into memory here
  // and the file is written with every step checked.
  std::string png;
  const auto append = [](void* to, void* data, int size) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  stbi_flip_vertically_on_write(bottom_up ? 1 : 0);
  const int encoded = stbi_write_png_to_func(append, &png, width, height, 4, rgba, width * 4);
  stbi_flip_vertically_on_write(0);
  if (!encoded) return "cannot encode the picture as PNG";
  return write_whole_file(file, png);
}

}  // namespace platform
