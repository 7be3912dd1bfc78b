// Sliders.
#include "platform/ui/Slider.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Keeps the value within its range and passes changes on. Presses, range changes and whole-number
// changes go through set_value, which calls the listeners only if store reports that the settled
// value differs from the old one. The store step also updates the fill image, with or without a
// change.
float Slider::settle(float value) const {
  value = std::clamp(value, min_, max_);
  // Rounding can leave a fractional range, hence the second clamp: with 0 .. 2.6, the value 2.6
  // rounds to 3 and comes back to 2.
  return whole_ ? std::clamp(std::round(value), std::ceil(min_), std::floor(max_)) : value;
}

bool Slider::store(float value) {
  // NaN would pass through the clamp and compare as changed each time.
  if (std::isnan(value)) return false;
  const float settled = settle(value);
  const bool changed = settled != value_;
  value_ = settled;
  if (Image* fill = fill_.get()) fill->set_fill_amount(normalized_value());
  return changed;
}

void Slider::set_value_without_notify(float value) {
  store(value);
}

void Slider::set_value(float value) {
  if (!store(value)) return;
  // Calls go over a copy, so a listener may add or remove listeners meanwhile.
  const std::vector<Listener> listeners = listeners_;
  for (const Listener& listener : listeners) listener(value_);
}

bool Slider::set_range(float min, float max) {
  // Written as a negation so that a NaN bound is refused too.
  if (!(min < max) || std::isinf(min) || std::isinf(max)) {
    log::error("slider \"{}\": range {} .. {} needs min < max; kept {} .. {}", object().name(), min, max, min_, max_);
    return false;
  }
  min_ = min;
  max_ = max;
  // Settles the current value in the new range and notifies listeners if that moves it.
  set_value(value_);
  return true;
}

void Slider::set_whole_numbers(bool whole) {
  whole_ = whole;
  set_value(value_);
}

void Slider::add_listener(Listener listener) {
  if (listener) listeners_.push_back(std::move(listener));
}

void Slider::set_fill(Image* fill) {
  fill_ = fill ? fill->ref_as(fill) : Ref<Image>{};
  if (fill) fill->set_fill_amount(normalized_value());
}

bool Slider::press(Vec2 where) {
  if (!is_interactable()) return false;
  float share = 0.0f;
  switch (direction) {
    case SliderDirection::LeftToRight:
      share = where.x;
      break;
    case SliderDirection::RightToLeft:
      share = 1.0f - where.x;
      break;
    case SliderDirection::BottomToTop:
      share = where.y;
      break;
    case SliderDirection::TopToBottom:
      share = 1.0f - where.y;
      break;
  }
  set_normalized_value(std::clamp(share, 0.0f, 1.0f));
  return true;
}

}  // namespace platform
