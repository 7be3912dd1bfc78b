// A small 2D painter for the generated art: an RGBA picture with filled polygons, ellipses and
// gradients (coverage from 4 × 4 samples a pixel), text through FreeType, and PNG output.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace showcase {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};
struct Point {
  float x = 0, y = 0;
};

Rgba mix(const Rgba& a, const Rgba& b, float t);
Rgba shade(const Rgba& c, float factor);  // brighter above 1, darker below

class Raster {
 public:
  Raster(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  void fill(const Rgba& c);
  // Top to bottom from `top` to `bottom`.
  void vertical_gradient(const Rgba& top, const Rgba& bottom);
  // A convex or concave polygon, even-odd filled, blended over what is there.
  void polygon(const std::vector<Point>& points, const Rgba& c);
  void ellipse(Point centre, float rx, float ry, const Rgba& c);
  void blend(int x, int y, const Rgba& c, float coverage);

  // Bytes top row first, 4 a pixel.
  std::vector<std::uint8_t> rgba8() const;
  bool write_png(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
};

// Text drawn with a TrueType font file.
class TextPainter {
 public:
  explicit TextPainter(const std::filesystem::path& font_file);
  ~TextPainter();
  TextPainter(const TextPainter&) = delete;
  TextPainter& operator=(const TextPainter&) = delete;
  bool ready() const { return face_ != nullptr; }

  float width(std::string_view text, int size);
  // Draws `text` with its baseline starting at `origin`.
  void draw(Raster& raster, std::string_view text, int size, Point origin, const Rgba& c);
  // Centred on `centre_x`, with a soft drop shadow.
  void title(Raster& raster, std::string_view text, int size, float centre_x, float baseline, const Rgba& c,
             const Rgba& shadow);

 private:
  struct Library;
  std::unique_ptr<Library> library_;
  void* face_ = nullptr;
};

}  // namespace showcase
