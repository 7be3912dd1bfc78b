// FreeType measurement of glyph advances along the font chain, wrapped by the renderer's rule.
#include "tests/texts/TextMeasure.h"

#include "platform/text/LineBreak.h"
#include "platform/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <map>

namespace game::test {
namespace {

// The window's glyph cache draws DejaVuSans first and falls back through the Noto fonts, the CJK
// collection last (its first face, as the glyph cache opens it).
constexpr const char* kFontChain[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansHebrew-Regular.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
};

}  // namespace

struct TextMeasure::Fonts {
  FT_Library library = nullptr;
  std::vector<FT_Face> faces;
  std::map<std::pair<char32_t, int>, std::pair<float, bool>> advances;
  ~Fonts() {
    for (FT_Face f : faces) FT_Done_Face(f);
    if (library) FT_Done_FreeType(library);
  }
};

TextMeasure::TextMeasure() : fonts_(std::make_unique<Fonts>()) {
  if (FT_Init_FreeType(&fonts_->library) != 0) {
    problem_ = "FreeType did not start";
    return;
  }
  for (const char* file : kFontChain) {
    FT_Face face = nullptr;
    if (!std::filesystem::exists(file) || FT_New_Face(fonts_->library, file, 0, &face) != 0) {
      problem_ = std::string("font file missing: ") + file;
      return;
    }
    fonts_->faces.push_back(face);
  }
  ready_ = true;
}

TextMeasure::~TextMeasure() = default;

float TextMeasure::advance(char32_t code, int size, bool& found) {
  const auto key = std::make_pair(code, size);
  if (auto it = fonts_->advances.find(key); it != fonts_->advances.end()) {
    found = it->second.second;
    return it->second.first;
  }
  float width = 0.0f;
  found = false;
  for (FT_Face face : fonts_->faces) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0) continue;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
    width = static_cast<float>(face->glyph->advance.x) / 64.0f;
    found = true;
    break;
  }
  fonts_->advances[key] = {width, found};
  return width;
}

TextExtent TextMeasure::measure(std::string_view text, float size, float wrapWidth) {
  TextExtent extent;
  const int pixels = static_cast<int>(size + 0.5f);
  FT_Face primary = fonts_->faces.front();
  FT_Set_Pixel_Sizes(primary, 0, static_cast<FT_UInt>(pixels));
  const float lineHeight = static_cast<float>(primary->size->metrics.height) / 64.0f;

  // The renderer's own line breaking, with the advances of this font chain.
  const std::u32string codes = platform::decode_utf8_lossy(text);
  for (char32_t c : codes) {
    bool found = true;
    if (c != U'\n') advance(c, pixels, found);
    if (!found) extent.missing.push_back(c);
  }
  const std::vector<std::u32string> lines = platform::break_lines(codes, wrapWidth, [&](char32_t c) {
    bool found = true;
    return advance(c, pixels, found);
  });
  for (const std::u32string& line : lines) {
    // Spaces that end a line take no room in it.
    const std::size_t end = line.find_last_not_of(U' ');
    float width = 0.0f;
    for (std::size_t i = 0; end != std::u32string::npos && i <= end; ++i) {
      bool found = true;
      width += advance(line[i], pixels, found);
    }
    extent.width = std::max(extent.width, width);
  }
  extent.lines = static_cast<int>(lines.size());
  extent.height = static_cast<float>(extent.lines) * lineHeight;
  return extent;
}

}  // namespace game::test
