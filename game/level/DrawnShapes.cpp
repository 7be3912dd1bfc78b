// Signed-distance shapes and their painting (see DrawnShapes.h).
#include "game/level/DrawnShapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace game::shapes {

namespace {

// Builds shapes as functions that return a signed distance, then turns layers of them into pixels.
// The returned functions hold their inputs by value, so a shape stays usable after the arguments
// it was made from are gone, and combined shapes call the ones they hold. paint measures the
// layers at pixel centres, turns distance into coverage and passes it to blend, so later layers
// lie over earlier ones.
constexpr float kFar = 1e9f;  // farther than any point of a picture
constexpr int kStarCorners = 10;

using platform::Colour;

// `colour` laid over `dst` with `coverage` of its alpha.
void blend(Colour& dst, const Colour& colour, float coverage) {
  // Straight-alpha "over": half-opaque colour on a half-opaque pixel gives 0.5 + 0.5 * 0.5 = 0.75
  // alpha.
  const float a = colour.a * coverage;
  const float out = a + dst.a * (1.0f - a);
  // Two fully transparent inputs would divide by zero below.
  if (out <= 0.0f) return;
  const glm::vec3 rgb = (glm::vec3(colour) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / out;
  dst = Colour(rgb, out);
}

}  // namespace

Shape circle(Point centre, float radius) {
  return [=](Point p) { return glm::length(p - centre) - radius; };
}

Shape ring(Point centre, float radius, float half_width) {
  return [=](Point p) { return std::abs(glm::length(p - centre) - radius) - half_width; };
}

Shape box(Point centre, Point half, float round) {
  return [=](Point p) {
    // The core shrinks by the rounding that the last term adds back: half 3 with round 1 gives a
    // core of 2 and an edge at 3.
    const Point d = glm::abs(p - centre) - (half - Point(round));
    return glm::length(glm::max(d, Point(0.0f))) + std::min(std::max(d.x, d.y), 0.0f) - round;
  };
}

Shape segment(Point a, Point b, float w) {
  return [=](Point p) {
    const Point pa = p - a, ba = b - a;
    // The clamp keeps the nearest point between the ends, which rounds them; a and b must differ,
    // or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - w;
  };
}

Shape polygon(std::vector<Point> corners) {
  return [corners = std::move(corners)](Point p) {
    float best = kFar;
    bool inside = false;
    // j trails i and starts at the last corner, which closes the outline.
    for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
      const Point a = corners[j], b = corners[i];
      const Point e = b - a, w = p - a;
      const Point d = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      best = std::min(best, glm::dot(d, d));
      // The first test passes only for edges that straddle p.y, so a level edge never reaches the
      // division.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -std::sqrt(best) : std::sqrt(best);
  };
}

Shape star(Point centre, float outer, float inner) {
  std::vector<Point> corners;
  for (int i = 0; i < kStarCorners; ++i) {
    // Steps of 36 degrees from straight up, even corners outer and odd ones inner.
    const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
    corners.push_back(centre + (i % 2 == 0 ? outer : inner) * Point(std::cos(a), std::sin(a)));
  }
  return polygon(std::move(corners));
}

Shape unite(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Point p) {
    float d = kFar;
    for (const Shape& s : parts) d = std::min(d, s(p));
    return d;
  };
}

Shape intersect(Shape a, Shape b) {
  return [=](Point p) { return std::max(a(p), b(p)); };
}

Shape cut(Shape from, Shape hole) {
  // Negating the hole's distance makes its outside the inside, so this is an intersection.
  return [=](Point p) { return std::max(from(p), -hole(p)); };
}

std::vector<Colour> paint(int width, int height, const std::vector<Layer>& layers) {
  std::vector<Colour> pixels(static_cast<std::size_t>(width * height), platform::kClear);
  const float pixel = 2.0f / static_cast<float>(height);
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  for (const Layer& layer : layers)
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const Point p(-aspect + (static_cast<float>(x) + 0.5f) * pixel, -1.0f + (static_cast<float>(y) + 0.5f) * pixel);
        // A centre right on the edge gets 0.5; half a pixel further in gets 1, half a pixel out 0.
        const float coverage = std::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
        if (coverage > 0.0f) blend(pixels[static_cast<std::size_t>(y * width + x)], layer.colour, coverage);
      }
  return pixels;
}

}  // namespace game::shapes
