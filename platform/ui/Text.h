// An interface text label: text, font, size, colour, alignment and wrapping.
#pragma once

#include "platform/ui/Graphic.h"

#include <string>

namespace platform {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Graphic {
 public:
  static constexpr float kDefaultSize = 32.0f;
  static constexpr const char* kDefaultFont = "DejaVuSans";

  // Labels do not catch hits by default, so a caption over a button leaves the click to the button.
  Text() : Graphic(false) {}

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }

  std::string font = kDefaultFont;  // font by name
  float size = kDefaultSize;        // font size in canvas units
  TextAlign alignment = TextAlign::Center;
  bool wrap = true;  // wrap at the element's width; otherwise lines run on

 private:
  std::string text_;
};

}  // namespace platform
