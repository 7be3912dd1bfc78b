// Scanline filling with supersampled coverage, written as PNG by the game's picture writer.
#include "tools/showcase/Raster.h"

#include "platform/render/PictureFiles.h"

#include <algorithm>
#include <cmath>

namespace showcase {
namespace {

// Each pixel is tested at 4 × 4 points, so one hit is worth 1/16 of coverage and edges fade in
// sixteenths.
constexpr int kSamples = 4;  // per axis

}  // namespace

// Alpha is blended like the colours. t is not clamped: 0 gives a, 1 gives b, and values outside
// that range run past them.
Rgba mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Only the upper end is capped, so 0.8 at a factor of 1.5 stops at 1 and not 1.2. Alpha keeps its
// value.
Rgba shade(const Rgba& c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// The pixels start as opaque black, the default Rgba, stored row by row from the top.
Raster::Raster(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height)) {}

void Raster::fill(const Rgba& c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
}

void Raster::vertical_gradient(const Rgba& top, const Rgba& bottom) {
  for (int y = 0; y < height_; ++y) {
    // Dividing by height - 1 makes the last row exactly `bottom`. The max keeps a one-row picture
    // from dividing zero by zero; it gets `top`.
    const Rgba c = mix(top, bottom, static_cast<float>(y) / static_cast<float>(std::max(1, height_ - 1)));
    for (int x = 0; x < width_; ++x) pixels_[static_cast<std::size_t>(y * width_ + x)] = c;
  }
}

void Raster::blend(int x, int y, const Rgba& c, float coverage) {
  // Clipping here lets callers pass points outside the picture.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
  Rgba& p = pixels_[static_cast<std::size_t>(y * width_ + x)];
  // An alpha of 0.5 at coverage 0.5 moves each colour a quarter of the way. The stored alpha is
  // left alone, since rgba8 writes every pixel as opaque.
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  p.r += (c.r - p.r) * a;
  p.g += (c.g - p.g) * a;
  p.b += (c.b - p.b) * a;
}

void Raster::polygon(const std::vector<Point>& pts, const Rgba& c) {
  if (pts.size() < 3) return;
  float min_y = pts[0].y, max_y = pts[0].y;
  for (const Point& p : pts) min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
  const int y0 = std::max(0, static_cast<int>(std::floor(min_y)));
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(max_y)));
  std::vector<float> coverage(static_cast<std::size_t>(width_));
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    std::fill(coverage.begin(), coverage.end(), 0.0f);
    // The range starts empty (lo beyond hi), so a row that no sample hits blends nothing.
    int lo = width_, hi = -1;
    for (int s = 0; s < kSamples; ++s) {
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSamples;
      crossings.clear();
      for (std::size_t i = 0; i < pts.size(); ++i) {
        const Point& a = pts[i];
        const Point& b = pts[(i + 1) % pts.size()];
        // Counting a point exactly on the line as one side only gives a shared corner the right
        // number of crossings. Horizontal edges are skipped too, so the division below never meets
        // b.y == a.y.
        if ((a.y <= sy) == (b.y <= sy)) continue;
        crossings.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(crossings.begin(), crossings.end());
      // Even-odd rule: the inside lies between crossings 0 and 1, 2 and 3, and so on, which is why
      // they must be sorted.
      for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const float offset = (static_cast<float>(sx) + 0.5f) / kSamples;
          // Finds the pixels whose sample at x + offset lies inside the span. For a span from 2.3
          // to 4.6, offset 0.125 gives pixels 3 to 4, while 0.375 gives 2 to 4; pixel 2 ends with
          // three of its four samples in this line.
          const int first = static_cast<int>(std::ceil(crossings[i] - offset));
          const int last = static_cast<int>(std::floor(crossings[i + 1] - offset));
          for (int x = std::max(0, first); x <= std::min(width_ - 1, last); ++x) {
            coverage[static_cast<std::size_t>(x)] += 1.0f / (kSamples * kSamples);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
          }
        }
      }
    }
    // Blending waits until all samples of the row are summed, so a translucent colour is laid on
    // each pixel once. Gaps inside a concave shape have zero coverage, which blend skips.
    for (int x = lo; x <= hi; ++x) blend(x, y, c, coverage[static_cast<std::size_t>(x)]);
  }
}

// Drawn as a 48-sided polygon through points on the curve, so it gets the same smoothed edges.
void Raster::ellipse(Point centre, float rx, float ry, const Rgba& c) {
  constexpr int kSegments = 48;
  std::vector<Point> pts;
  pts.reserve(kSegments);
  for (int i = 0; i < kSegments; ++i) {
    const float t = 6.2831853f * static_cast<float>(i) / kSegments;
    pts.push_back({centre.x + rx * std::cos(t), centre.y + ry * std::sin(t)});
  }
  polygon(pts, c);
}

std::vector<std::uint8_t> Raster::rgba8() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    // Rounds to the nearest byte after clamping: 0.5 becomes 127.5 and is stored as 128.
    out[i * 4 + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255.0f));
    out[i * 4 + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255.0f));
    out[i * 4 + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255.0f));
    out[i * 4 + 3] = 255;
  }
  return out;
}

std::optional<std::string> Raster::write_png(const std::filesystem::path& file) const {
  const std::vector<std::uint8_t> bytes = rgba8();
  return platform::write_png_file(file, width_, height_, bytes.data());
}

}  // namespace showcase
