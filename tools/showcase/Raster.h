// A small 2D painter for the generated art: an RGBA picture with filled polygons, ellipses and
// gradients (coverage from 4 × 4 samples a pixel), and PNG output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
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
  // Nothing when the picture was written whole, else why not.
  std::optional<std::string> write_png(const std::filesystem::path& file) const;

 private:
  int width_, height_;
  std::vector<Rgba> pixels_;
};

}  // namespace showcase
