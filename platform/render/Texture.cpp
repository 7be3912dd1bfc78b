// Pictures by name.
#include "platform/render/Texture.h"

#include "platform/core/Beside.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

// Holds RGBA8 pictures and a library of them by name. Pixels go in and out as linear colour
// through set and get, which use the sRGB curve when the picture is marked srgb. The library keeps
// one entry per name: a finished image, a maker to be run later, or a future from a worker. find
// turns the last two into the first on demand, and each add stamps a fresh version number.
Picture::Picture(int w, int h, const Colour& fill) : width(w), height(h) {
  rgba.resize(static_cast<std::size_t>(std::max(0, w) * std::max(0, h) * 4));
  // Filled through set while srgb still has its default of true, so the bytes are encoded;
  // switching srgb off afterwards does not convert them.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) set(x, y, fill);
}

void copy_rows_flipped(const std::uint8_t* from, std::uint8_t* to, int width, int height) {
  const auto row = static_cast<std::size_t>(width) * 4;
  // With height 3, rows 0, 1, 2 land in rows 2, 1, 0. The two buffers must not overlap, or rows
  // would be overwritten before they are read.
  for (int y = 0; y < height; ++y)
    std::copy_n(from + static_cast<std::size_t>(y) * row, row, to + static_cast<std::size_t>(height - 1 - y) * row);
}

float linear_to_srgb(float linear) {
  linear = std::clamp(linear, 0.0f, 1.0f);
  // Linear 0.5 gives about 0.735, which set stores as byte 188.
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

float srgb_to_linear(float encoded) {
  encoded = std::clamp(encoded, 0.0f, 1.0f);
  return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

void Picture::set(int x, int y, const Colour& c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  const auto i = static_cast<std::size_t>((y * width + x) * 4);
  for (int k = 0; k < 3; ++k) {
    const float v = srgb ? linear_to_srgb(c[k]) : std::clamp(c[k], 0.0f, 1.0f);
    rgba[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(std::lround(v * 255.0f));
  }
  // Alpha is stored linearly even in sRGB pictures.
  rgba[i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255.0f));
}

Colour Picture::get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return kClear;
  const auto i = static_cast<std::size_t>((y * width + x) * 4);
  Colour c;
  for (int k = 0; k < 3; ++k) {
    const float v = rgba[i + static_cast<std::size_t>(k)] / 255.0f;
    c[k] = srgb ? srgb_to_linear(v) : v;
  }
  c.a = rgba[i + 3] / 255.0f;
  return c;
}

TextureLibrary::TextureLibrary(World& world) : world_(world) {
  world_.provide<TextureLibrary>(this);
}

TextureLibrary::~TextureLibrary() {
  if (world_.find_service<TextureLibrary>() == this) world_.provide<TextureLibrary>(nullptr);
}

bool TextureLibrary::add(std::string name, Picture image) {
  if (!image.valid()) {
    log::error("textures: picture \"{}\" is {}x{} with {} bytes, not a whole RGBA image; not added", name, image.width,
               image.height, image.rgba.size());
    return false;
  }
  images_.insert_or_assign(std::move(name), Entry{std::move(image), next_version_++, nullptr, {}});
  return true;
}

void TextureLibrary::add_lazy(std::string name, std::function<Picture()> make) {
  // The version is given out now, so making the picture later does not change it.
  images_.insert_or_assign(std::move(name), Entry{Picture{}, next_version_++, std::move(make), {}});
}

void TextureLibrary::make_ahead(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const auto it = images_.find(name);
    if (it == images_.end() || !it->second.make) continue;
    // Emptying make means a second call passes the name over, and find has only the future to wait
    // on.
    it->second.ahead = run_beside([make = std::exchange(it->second.make, nullptr)] {
      Picture made = make();
      if (made.valid() && made.smooth) build_mipmaps(made, made.mipmaps);
      return made;
    });
  }
}

const Picture* TextureLibrary::find(std::string_view name) const {
  auto it = images_.find(name);
  if (it == images_.end()) return nullptr;
  Entry& e = it->second;
  if (e.make || e.ahead.valid()) {
    // Either source is used up here, so the maker runs once.
    Picture made = e.ahead.valid() ? e.ahead.get() : std::exchange(e.make, nullptr)();
    if (!made.valid()) {
      log::error("textures: picture \"{}\" came out {}x{} with {} bytes, not a whole RGBA image; left out", it->first,
                 made.width, made.height, made.rgba.size());
      images_.erase(it);
      return nullptr;
    }
    e.image = std::move(made);
  }
  return &e.image;
}

std::uint64_t TextureLibrary::version(std::string_view name) const {
  auto it = images_.find(name);
  return it == images_.end() ? 0 : it->second.version;
}

}  // namespace platform
