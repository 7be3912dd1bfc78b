// Elements that grow with the interface text size (see TextZoom.h).
#include "platform/ui/TextZoom.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Fits a zoom, at least 1 and otherwise no more than the interface text scale, to an element or to
// the children of a bar. Update calls fit when a watched input has changed, and fit records those
// inputs and stores the result. An element's own zoom is a division of the room by its size, while
// a bar's contents are searched by trial layouts. An element's own zoom and that of a parent
// zooming its contents are multiplied in zoom_of.
constexpr int kFitSteps = 10;         // halvings of the search between 1 and the text scale
constexpr float kInsideSlack = 0.5f;  // canvas units a child may pass the bar's edge by (rounding)

// Strict comparisons, so rectangles that only share an edge do not overlap.
bool overlaps(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.min.x >= outer.min.x - kInsideSlack && inner.min.y >= outer.min.y - kInsideSlack &&
         inner.max.x <= outer.max.x + kInsideSlack && inner.max.y <= outer.max.y + kInsideSlack;
}

// The largest zoom in [1, most] that `fits`, which holds at 1 and, once it fails, fails beyond.
template <class Fits>
float largest_fitting(float most, const Fits& fits) {
  if (most <= 1.0f || fits(most)) return std::max(1.0f, most);
  float low = 1.0f, high = most;
  // Keeps low at a zoom that fits and high at one that fails, so low is the answer. With most at
  // 2, a fit at 1.5 moves low there and 1.75 is tried next; ten halvings leave a gap of 1/1024.
  for (int i = 0; i < kFitSteps; ++i) {
    const float mid = (low + high) * 0.5f;
    (fits(mid) ? low : high) = mid;
  }
  return low;
}

}  // namespace

float zoom_of(const GameObject& element) {
  float zoom = 1.0f;
  // With contents set, the zoom belongs to the children and not to the element itself.
  if (const auto* own = element.get_component<TextZoom>(); own && !own->contents) zoom *= own->zoom();
  if (const GameObject* parent = element.parent())
    if (const auto* holder = parent->get_component<TextZoom>(); holder && holder->contents) zoom *= holder->zoom();
  return zoom;
}

void TextZoom::Update() {
  const Ui* ui = world().find_service<Ui>();
  if (!ui) return;
  // Margin, contents and the children are not watched here; after changing them, call fit().
  if (ui->text_scale() == fitted_for_scale_ && ui->screen_size() == fitted_for_screen_ &&
      object().local_scale().x == fitted_for_own_scale_)
    return;
  fit();
}

void TextZoom::fit() {
  const Ui* ui = world().find_service<Ui>();
  if (!ui) return;
  fitted_for_scale_ = ui->text_scale();
  fitted_for_screen_ = ui->screen_size();
  fitted_for_own_scale_ = object().local_scale().x;
  zoom_ = contents ? fitted_contents() : fitted_self();
}

float TextZoom::fitted_self() const {
  const Ui* ui = world().find_service<Ui>();
  const auto* rect = object().get_component<RectTransform>();
  const auto now = ui->canvas_rect(object());
  const auto bounds = ui->canvas_bounds(object());
  if (!rect || !now || !bounds) return 1.0f;
  float most = ui->text_scale();
  for (int axis = 0; axis < 2; ++axis) {
    if (rect->anchor_min()[axis] != rect->anchor_max()[axis]) continue;  // it spans its parent that way
    // The rectangle is laid out with the current zoom, so that is divided out first: 300 units at
    // zoom 1.5 are 200 at zoom 1. Bounds of 352 with a margin of 16 leave 320, which allows 1.6.
    const float at_one = now->size()[axis] / zoom_;
    const float room = bounds->size()[axis] - 2.0f * margin;
    if (at_one > 0.0f) most = std::min(most, room / at_one);
  }
  // An element already too large at its built size stays at 1 and is not shrunk.
  return std::max(1.0f, most);
}

float TextZoom::fitted_contents() const {
  const Ui* ui = world().find_service<Ui>();
  const auto holder = ui->placement(object());
  if (!holder) return 1.0f;
  const Rect frame = holder->canvas_rect();
  std::vector<const RectTransform*> children;
  for (const GameObject* child : object().children())
    if (const auto* r = child->get_component<RectTransform>(); r && child->active_self()) children.push_back(r);
  const auto rects_at = [&](float zoom) {
    std::vector<Rect> out;
    // Trial rectangles are only computed; the children themselves are not moved.
    for (const RectTransform* r : children) out.push_back(place_child(*holder, *r, zoom).canvas_rect());
    return out;
  };
  // The layout at zoom 1 is the reference: a child already outside the bar, or a pair already
  // overlapping, does not hold the zoom back.
  const std::vector<Rect> at_one = rects_at(1.0f);
  return largest_fitting(ui->text_scale(), [&](float zoom) {
    const std::vector<Rect> rects = rects_at(zoom);
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (inside(at_one[i], frame) && !inside(rects[i], frame)) return false;
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (!overlaps(at_one[i], at_one[j]) && overlaps(rects[i], rects[j])) return false;
    }
    return true;
  });
}

}  // namespace platform
