// Pictures made in code for materials and the interface: RGBA8 images, and the library of them
// by name (a world service) the renderer uploads from.
#pragma once

#include "platform/render/Colour.h"
#include "platform/render/Mipmaps.h"

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows bottom to top, 4 bytes a pixel
  bool srgb = true;                // colour data (gamma-encoded); false for masks and data
  bool repeat = true;              // wraps when texture coordinates leave 0..1
  bool smooth = true;              // filtered and mipmapped; false for crisp pixels
  // The mipmap chain when it was made ahead (see TextureLibrary::make_ahead); empty otherwise,
  // and the renderer makes it when it uploads the picture.
  std::vector<MipLevel> mipmaps;

  Picture() = default;
  Picture(int w, int h, const Colour& fill = kWhite);
  bool valid() const { return width > 0 && height > 0 && rgba.size() == static_cast<std::size_t>(width * height * 4); }
  // `c` in linear colour, stored encoded when the image is sRGB.
  void set(int x, int y, const Colour& c);
  Colour get(int x, int y) const;
};

// `height` rows of `width` RGBA pixels from `from` to `to` in the other vertical order: files,
// video frames and the system pointer run top to bottom, pictures bottom to top.
void copy_rows_flipped(const std::uint8_t* from, std::uint8_t* to, int width, int height);

// Linear ⇄ sRGB encoding of one channel in [0, 1].
float linear_to_srgb(float linear);
float srgb_to_linear(float encoded);

class TextureLibrary {
 public:
  explicit TextureLibrary(World& world);
  TextureLibrary(const TextureLibrary&) = delete;
  TextureLibrary& operator=(const TextureLibrary&) = delete;
  ~TextureLibrary();

  // Adds or replaces a picture. An invalid image is refused with a log line.
  bool add(std::string name, Picture image);
  // Adds or replaces a picture made only when it is first asked for (decoded from a file, painted
  // in code), so pictures nobody shows cost nothing. What `make` gives is checked as add does;
  // an invalid one is dropped with a log line and the name is then unknown.
  void add_lazy(std::string name, std::function<Picture()> make);
  // Starts making these lazy pictures, and their mipmaps, on worker threads now, for pictures
  // the first frames will show: they are then ready (or nearly) when first asked for. Names that
  // are unknown, or not lazy, are passed over.
  void make_ahead(const std::vector<std::string>& names);
  // nullptr for an unknown name (the renderer draws the material's colour alone). Makes a lazy
  // picture on the first call (or waits for it, when it is being made ahead).
  const Picture* find(std::string_view name) const;
  // Grows with every add, so a renderer knows when to upload again.
  std::uint64_t version(std::string_view name) const;
  std::size_t size() const { return images_.size(); }

 private:
  struct Entry {
    Picture image;
    std::uint64_t version = 0;
    std::function<Picture()> make;  // set until a lazy picture is made
    std::future<Picture> ahead;     // a lazy picture being made on a worker
  };
  World& world_;
  // Mutable: finding a lazy picture makes it, which changes nothing a caller can see but the cost.
  mutable std::map<std::string, Entry, std::less<>> images_;
  std::uint64_t next_version_ = 1;
};

}  // namespace platform
