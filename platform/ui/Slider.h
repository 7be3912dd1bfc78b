// A slider: a value between a minimum and a maximum, set by pressing along its length.
#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

#include <functional>
#include <vector>

namespace platform {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
 public:
  using Listener = std::function<void(float)>;

  float min_value() const { return min_; }
  float max_value() const { return max_; }
  // Refused with a log line unless min < max; the value is brought into the new range.
  bool set_range(float min, float max);
  // Round values to whole numbers.
  bool whole_numbers() const { return whole_; }
  void set_whole_numbers(bool whole);
  SliderDirection direction = SliderDirection::LeftToRight;

  float value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); listeners hear of a change.
  // A value that is not a number is ignored.
  void set_value(float value);
  void set_value_without_notify(float value);
  // The value as a share of the range, 0 at min, 1 at max.
  float normalized_value() const { return (value_ - min_) / (max_ - min_); }
  void set_normalized_value(float share) { set_value(min_ + share * (max_ - min_)); }

  void add_listener(Listener listener);
  void remove_all_listeners() { listeners_.clear(); }

  // An image whose fill amount follows the value (the slider's filled bar).
  void set_fill(Image* fill);

  // A press sets the value at that point along the slider's direction.
  bool press(Vec2 where) override;

 private:
  float settle(float value) const;
  bool store(float value);

  float min_ = 0.0f;
  float max_ = 1.0f;
  bool whole_ = false;
  float value_ = 0.0f;
  Ref<Image> fill_;
  std::vector<Listener> listeners_;
};

}  // namespace platform
