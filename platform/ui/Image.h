// An interface picture: picture by name, tint colour, and a fill amount for filled bars and dials.
#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  const std::string& picture() const { return picture_; }
  // Swapping a button's look is setting its image's picture.
  void set_picture(std::string picture) { picture_ = std::move(picture); }

  FillMethod fill_method() const { return fill_method_; }
  void set_fill_method(FillMethod method) { fill_method_ = method; }
  // Share of the picture drawn, in [0, 1] (clamped); only with a fill method.
  float fill_amount() const { return fill_amount_; }
  void set_fill_amount(float amount);

  bool preserve_aspect = false;

 private:
  std::string picture_;
  FillMethod fill_method_ = FillMethod::None;
  float fill_amount_ = 1.0f;
};

}  // namespace platform
