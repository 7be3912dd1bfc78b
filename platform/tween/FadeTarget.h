// What a fade tween drives: anything with one opacity-like value (an interface group, a picture).
#pragma once

namespace platform {

// A component that also derives from FadeTarget can be faded: the tween system finds it with
// get_component<FadeTarget>() on the tweened object.
class FadeTarget {
 public:
  virtual float fade_value() const = 0;
  virtual void set_fade_value(float value) = 0;

 protected:
  FadeTarget() = default;
  FadeTarget(const FadeTarget&) = default;
  FadeTarget& operator=(const FadeTarget&) = default;
  ~FadeTarget() = default;
};

}  // namespace platform
