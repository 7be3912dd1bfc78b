// FreeType measurement of glyph advances along the font chain, and the greedy word wrap.
#include "tests/texts/TextMeasure.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <map>

namespace game::test {
namespace {

// The window's glyph cache draws DejaVuSans first and falls back through the Noto fonts; the CJK
// font is the one the game needs for Chinese, Japanese and Korean.
constexpr const char* kFontChain[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf",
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

std::u32string decode_utf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : 3;
    char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k)
      code = (code << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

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

  std::vector<float> lines(1, 0.0f);
  std::vector<float> trailing(1, 0.0f);  // width of the spaces at a line's end, dropped at a wrap
  float word = 0.0f;
  const auto flush = [&] {
    if (word == 0.0f) return;
    if (wrapWidth > 0.0f && lines.back() > 0.0f && lines.back() + word > wrapWidth) {
      lines.back() -= trailing.back();
      lines.push_back(0.0f);
      trailing.push_back(0.0f);
    }
    lines.back() += word;
    trailing.back() = 0.0f;
    word = 0.0f;
  };
  for (char32_t c : decode_utf8(text)) {
    bool found = true;
    if (c == U'\n') {
      flush();
      lines.push_back(0.0f);
      trailing.push_back(0.0f);
    } else if (c == U' ') {
      flush();
      const float w = advance(c, pixels, found);
      lines.back() += w;
      trailing.back() += w;
    } else {
      word += advance(c, pixels, found);
      if (!found) extent.missing.push_back(c);
    }
  }
  flush();
  for (std::size_t i = 0; i < lines.size(); ++i) extent.width = std::max(extent.width, lines[i] - trailing[i]);
  extent.lines = static_cast<int>(lines.size());
  extent.height = static_cast<float>(extent.lines) * lineHeight;
  return extent;
}

}  // namespace game::test
