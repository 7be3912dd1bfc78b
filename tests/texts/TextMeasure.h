// Measuring interface texts with the fonts the game draws them in (FreeType, the same files and
// fallback order as the window's glyph cache, plus the CJK font), wrapped by the same rule.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game::test {

struct TextExtent {
  float width = 0.0f;   // the widest line
  float height = 0.0f;  // lines × line height
  int lines = 0;
  std::vector<char32_t> missing;  // characters no font of the chain has
};

class TextMeasure {
 public:
  TextMeasure();
  ~TextMeasure();
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;

  // False when a font file of the chain is missing (the font packages are not installed).
  bool ready() const { return ready_; }
  const std::string& problem() const { return problem_; }

  // Lays `text` out at `size` pixels, breaking lines where it passes `wrapWidth` by the renderer's
  // rule (platform::break_lines: newlines, spaces, between CJK characters), and measures it.
  TextExtent measure(std::string_view text, float size, float wrapWidth);

 private:
  struct Fonts;
  float advance(char32_t code, int size, bool& found);
  std::unique_ptr<Fonts> fonts_;
  bool ready_ = false;
  std::string problem_;
};

}  // namespace game::test
