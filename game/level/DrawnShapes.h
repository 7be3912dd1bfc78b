// Pictures drawn in code from signed distances: the shapes (circle, ring, box, bar, polygon, star)
// and their unions and cuts, and painting layers of them into pixels. The interface icons and the
// menu pictures are both drawn with them.
#pragma once

#include "platform/render/Colour.h"

#include <functional>
#include <numbers>
#include <vector>

namespace game::shapes {

using Point = glm::vec2;
// A shape: the signed distance from a point to its edge, negative inside.
using Shape = std::function<float(Point)>;

inline constexpr float kPi = std::numbers::pi_v<float>;

Shape circle(Point centre, float radius);
Shape ring(Point centre, float radius, float half_width);
// A box of half-size `half`, its corners rounded by `round`.
Shape box(Point centre, Point half, float round = 0.0f);
// A bar of half-width `w` from a to b, with round ends.
Shape segment(Point a, Point b, float w);
// A polygon given by its corners in order (even-odd inside test).
Shape polygon(std::vector<Point> corners);
// A five-pointed star of outer radius `outer`, its first point straight up.
Shape star(Point centre, float outer, float inner);

Shape unite(std::vector<Shape> parts);
Shape intersect(Shape a, Shape b);
// `from` with `hole` taken out.
Shape cut(Shape from, Shape hole);

struct Layer {
  Shape shape;
  platform::Colour colour;
};

// `layers` painted in order over a clear picture of `width` × `height` pixels, rows bottom to top.
// The picture spans y from −1 to 1 and x from −aspect to aspect; each pixel takes the colour of the
// layers covering its centre, edges smoothed over about one pixel (straight alpha).
std::vector<platform::Colour> paint(int width, int height, const std::vector<Layer>& layers);

}  // namespace game::shapes
