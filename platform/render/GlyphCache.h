// Text for the interface: fonts through SDL2_ttf, glyphs rendered once into an atlas texture and
// laid out with kerning and wrapping (platform/text/LineBreak.h). Fonts are found by name in the
// system font folders; a glyph a font lacks comes from the fallback fonts (Latin, Cyrillic,
// Arabic, Hebrew, Chinese and Japanese); one that no font has is left out, with one warning.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform {

// One placed glyph: where to draw it (pixels, origin bottom-left of the text box, y up) and its
// spot in the atlas (texture coordinates).
struct PlacedGlyph {
  Vec2 min{0.0f}, max{0.0f};
  Vec2 uv_min{0.0f}, uv_max{0.0f};
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  Vec2 size{0.0f};  // width of the widest line, height of all lines
  int line_height = 0;
};

// The font files a font name stands for, first found wins. Known names: "DejaVuSans",
// "DejaVuSans-Bold", "NotoSans"; anything else falls back to DejaVuSans with one warning.
std::vector<std::string> font_files_for(std::string_view font_name);

// Which regional glyph forms the CJK fallback draws Han characters in: the same character has
// different shapes in Japanese, Korean and simplified Chinese writing.
enum class HanForm { Japanese, Korean, SimplifiedChinese };
// The forms for one of the game's language names ("Chinese", "Korean"; any other: Japanese).
HanForm han_form_for(std::string_view language);

class GlyphCache {
 public:
  // Room for the few hundred different ideographs a Chinese or Japanese interface shows at
  // several sizes.
  static constexpr int kAtlasSize = 2048;

  GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;
  ~GlyphCache();

  // False (with one warning line) when no font file at all can be opened: texts are then skipped.
  bool available() const { return available_; }

  // Lays out UTF-8 `text` at `pixel_size`, breaking lines by break_lines at `wrap_width` pixels.
  // Lines sit in the block by `line_align` (0 left, 0.5 centred, 1 right; right-to-left text
  // given 0 goes right); the caller places the whole block. Allocates while new glyphs or sizes
  // appear.
  const TextLayout& layout(std::string_view font, int pixel_size, std::string_view text, float wrap_width,
                           float line_align = 0.0f);
  // Han characters from now on in these forms (cached layouts of other forms are dropped).
  void set_han_form(HanForm form);
  // The atlas texture (single channel coverage), 0 before the first glyph.
  unsigned int texture() const { return texture_; }

 private:
  struct Glyph {
    Vec2 uv_min{0.0f}, uv_max{0.0f};
    int width = 0, height = 0;
    int min_x = 0, max_y = 0;  // bearing: left edge and top above the baseline
    int advance = 0;
    int face = 0;  // which font of the chain drew it
  };
  struct Face;
  struct FontKey {
    std::string name;
    int size;
    HanForm han;
    bool operator<(const FontKey& o) const { return std::tie(name, size, han) < std::tie(o.name, o.size, o.han); }
  };
  struct Font;
  Font* font(std::string_view name, int size);
  const Glyph* glyph(Font& font, char32_t code);
  bool pack(int w, int h, int& x, int& y);

  bool available_ = false;
  HanForm han_form_ = HanForm::Japanese;
  unsigned int texture_ = 0;
  int shelf_x_ = 0, shelf_y_ = 0, shelf_height_ = 0;
  bool atlas_full_warned_ = false;
  bool missing_glyph_warned_ = false;
  std::map<FontKey, std::unique_ptr<Font>> fonts_;
  // The last layouts, so a label drawn every frame lays out once.
  std::map<std::tuple<std::string, int, std::string, int, int>, TextLayout, std::less<>> layouts_;
};

}  // namespace platform
