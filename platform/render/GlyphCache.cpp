// Glyph atlas and text layout through SDL2_ttf.
#include "platform/render/GlyphCache.h"

#include "platform/device/Log.h"
#include "platform/render/GlApi.h"
#include "platform/text/LineBreak.h"
#include "platform/text/Utf8.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

namespace platform {

namespace {

// Turns UTF-8 text into placed rectangles over one atlas texture that holds each glyph's coverage.
// A call to layout() first looks for a stored result; otherwise it gets a chain of open fonts,
// breaks the text into lines and places the characters, and glyph() renders a character into the
// atlas the first time it is needed. All fonts and sizes share the atlas, and its space is not
// given back while the cache lives. The GL context must be current for construction, for layouts
// that bring new glyphs and for destruction.
constexpr const char* kFontFolders[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/truetype/noto/",
                                        "/usr/share/fonts/opentype/noto/"};
// Tried in order for glyphs the chosen font lacks: Latin and Cyrillic, Arabic, Hebrew, then
// Chinese, Japanese and Korean (ideographs, kana, hangul, fullwidth forms; the collection's face of
// the language's Han forms).
constexpr const char* kCjkCollection = "NotoSansCJK-Regular.ttc";
// DejaVuSans stands last so that it still serves as a fallback when another font is the primary
// one.
constexpr const char* kFallbackFiles[] = {"NotoSans-Regular.ttf", "NotoSansArabic-Regular.ttf",
                                          "NotoSansHebrew-Regular.ttf", kCjkCollection, "DejaVuSans.ttf"};
// Leaves an empty texel to the right of and below each glyph, so linear filtering does not pull in
// the neighbour's edge.
constexpr int kGlyphPadding = 1;
constexpr std::size_t kMaxCachedLayouts = 512;

// Returns the path in the first folder that has the file, or an empty string. The error_code form
// of exists() makes an unreadable folder count as a miss instead of throwing.
std::string find_font_file(std::string_view file) {
  for (const char* folder : kFontFolders) {
    std::filesystem::path p = std::filesystem::path(folder) / file;
    std::error_code ec;
    if (std::filesystem::exists(p, ec)) return p.string();
  }
  return {};
}

// The collection's faces: JP, KR, SC, TC, HK.
int collection_face(HanForm form) {
  switch (form) {
    case HanForm::Korean:
      return 1;
    case HanForm::SimplifiedChinese:
      return 2;
    default:
      return 0;
  }
}

}  // namespace

HanForm han_form_for(std::string_view language) {
  if (language == "Chinese") return HanForm::SimplifiedChinese;
  if (language == "Korean") return HanForm::Korean;
  return HanForm::Japanese;
}

void GlyphCache::set_han_form(HanForm form) {
  if (form == han_form_) return;
  han_form_ = form;
  // Layout keys do not include the Han form, so stored layouts would keep showing the old shapes.
  // Fonts can stay, because FontKey holds the form and switching back finds them again.
  layouts_.clear();
}

std::vector<std::string> font_files_for(std::string_view font_name) {
  std::string primary;
  if (font_name == "DejaVuSans" || font_name.empty()) {
    primary = "DejaVuSans.ttf";
  } else if (font_name == "DejaVuSans-Bold") {
    primary = "DejaVuSans-Bold.ttf";
  } else if (font_name == "NotoSans") {
    primary = "NotoSans-Regular.ttf";
  } else {
    log::warning("text: no font named \"{}\"; using DejaVuSans", font_name);
    primary = "DejaVuSans.ttf";
  }
  std::vector<std::string> files;
  files.push_back(primary);
  // The primary font is skipped here so that it is not opened twice: "NotoSans" gives five files,
  // "DejaVuSans-Bold" six.
  for (const char* f : kFallbackFiles)
    if (f != primary) files.emplace_back(f);
  // Missing files drop out and the order stays, so the first file found becomes the chain's front
  // font even when it is not the primary one.
  std::vector<std::string> found;
  for (const std::string& f : files)
    if (std::string path = find_font_file(f); !path.empty()) found.push_back(std::move(path));
  return found;
}

// One font name at one size: the open faces in fallback order and the glyphs rendered so far. It
// owns the faces, and Glyph::face is an index into them.
struct GlyphCache::Font {
  std::vector<TTF_Font*> faces;
  // A std::map keeps its nodes in place, so pointers handed out by glyph() stay valid while more
  // glyphs are added.
  std::map<char32_t, Glyph> glyphs;
  int line_height = 0;
  int ascent = 0;
  ~Font() {
    for (TTF_Font* f : faces) TTF_CloseFont(f);
  }
};

GlyphCache::GlyphCache() {
  // On failure available_ stays false and texture_ stays 0, and layout() then returns empty
  // layouts.
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    log::warning("text: SDL_ttf did not start ({}); interface texts are not drawn", TTF_GetError());
    return;
  }
  if (font_files_for("DejaVuSans").empty()) {
    log::warning(
        "text: no font file found in /usr/share/fonts/truetype (install fonts-dejavu-core); "
        "interface texts are not drawn");
    return;
  }
  available_ = true;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Starting from zero matters: the padding texels are never uploaded and must read as no
  // coverage.
  std::vector<std::uint8_t> zero(static_cast<std::size_t>(kAtlasSize * kAtlasSize), 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphCache::~GlyphCache() {
  fonts_.clear();
  if (texture_) glDeleteTextures(1, &texture_);
}

GlyphCache::Font* GlyphCache::font(std::string_view name, int size) {
  FontKey key{std::string(name), size, han_form_};
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  auto f = std::make_unique<Font>();
  for (const std::string& file : font_files_for(name)) {
    const bool collection = std::filesystem::path(file).filename() == kCjkCollection;
    if (TTF_Font* face = TTF_OpenFontIndex(file.c_str(), size, collection ? collection_face(han_form_) : 0)) {
      f->faces.push_back(face);
    } else {
      log::warning("text: cannot open font {} ({}); trying the next one", file, TTF_GetError());
    }
  }
  // The failure is not stored in fonts_, so the next new layout with this font tries the files
  // again.
  if (f->faces.empty()) return nullptr;
  // Line metrics come from the front face alone, so line spacing does not change with the fallback
  // glyphs in a text.
  f->line_height = TTF_FontLineSkip(f->faces.front());
  f->ascent = TTF_FontAscent(f->faces.front());
  return fonts_.emplace(std::move(key), std::move(f)).first->second.get();
}

// Fills the atlas in shelves, left to right and then downwards, each as tall as its tallest entry.
// With shelf_x_ 2040, shelf_y_ 0 and shelf_height_ 20, an entry 12 wide passes 2048 and goes to x
// 0, y 20. On false, x and y are left unset.
bool GlyphCache::pack(int w, int h, int& x, int& y) {
  if (shelf_x_ + w > kAtlasSize) {
    shelf_x_ = 0;
    shelf_y_ += shelf_height_;
    shelf_height_ = 0;
  }
  if (shelf_y_ + h > kAtlasSize || w > kAtlasSize) return false;
  x = shelf_x_;
  y = shelf_y_;
  shelf_x_ += w;
  shelf_height_ = std::max(shelf_height_, h);
  return true;
}

// Never returns null. Every outcome is stored, failures included, so a character is searched for
// and rendered at most once per font and size.
const GlyphCache::Glyph* GlyphCache::glyph(Font& f, char32_t code) {
  auto it = f.glyphs.find(code);
  if (it != f.glyphs.end()) return &it->second;
  Glyph g;
  std::size_t face = 0;
  while (face < f.faces.size() && !TTF_GlyphIsProvided32(f.faces[face], code)) ++face;
  if (face == f.faces.size()) {
    // No font of the chain has it (a font package missing): left out rather than drawn as a box.
    if (!missing_glyph_warned_) {
      missing_glyph_warned_ = true;
      log::warning(
          "text: no font has the character U+{:04X} (install fonts-noto-core and fonts-noto-cjk); such characters "
          "are left out",
          static_cast<unsigned>(code));
    }
    // The stored glyph has no width and no advance, so the character takes up no room in the line.
    return &f.glyphs.emplace(code, g).first->second;
  }
  TTF_Font* ttf = f.faces[face];
  g.face = static_cast<int>(face);
  int min_x = 0, max_x = 0, min_y = 0, max_y = 0, advance = 0;
  TTF_GlyphMetrics32(ttf, code, &min_x, &max_x, &min_y, &max_y, &advance);
  g.advance = advance;
  if (SDL_Surface* s = TTF_RenderGlyph32_Blended(ttf, code, SDL_Color{255, 255, 255, 255})) {
    // In ARGB8888 the top byte of each 32-bit pixel is alpha, which is the coverage of the white
    // rendered glyph; the copy below shifts it down by 24.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    int x = 0, y = 0;
    if (rgba && pack(rgba->w + kGlyphPadding, rgba->h + kGlyphPadding, x, y)) {
      std::vector<std::uint8_t> alpha(static_cast<std::size_t>(rgba->w * rgba->h));
      for (int row = 0; row < rgba->h; ++row) {
        // The pitch is in bytes and may be larger than the row's pixels need, so rows are stepped
        // by pitch / 4, not by width.
        const auto* src = static_cast<const std::uint32_t*>(rgba->pixels) + row * (rgba->pitch / 4);
        for (int col = 0; col < rgba->w; ++col)
          alpha[static_cast<std::size_t>(row * rgba->w + col)] = static_cast<std::uint8_t>(src[col] >> 24);
      }
      glBindTexture(GL_TEXTURE_2D, texture_);
      // The copied rows are tightly packed bytes. With the default alignment of 4, a row 5 wide
      // would be read as 8 bytes and the picture would slant.
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, rgba->w, rgba->h, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
      const float k = 1.0f / kAtlasSize;
      g.width = rgba->w;
      g.height = rgba->h;
      // The rendered surface spans its own face's whole ascent at the top; place it from there, so
      // a fallback face (the CJK one, whose ascent is taller) sits on the same baseline as the
      // first face's digits and letters.
      g.min_x = 0;
      g.max_y = TTF_FontAscent(ttf);
      // The picture's top row is uploaded at the smallest v while layouts count y upwards, so the
      // lower corner takes the larger v. At y 20 with height 16, uv_min.y is 36/2048 and uv_max.y
      // is 20/2048.
      g.uv_min = Vec2(static_cast<float>(x) * k, static_cast<float>(y + rgba->h) * k);
      g.uv_max = Vec2(static_cast<float>(x + rgba->w) * k, static_cast<float>(y) * k);
    } else if (rgba && !atlas_full_warned_) {
      // Such a glyph keeps its advance but has width 0, so the text shows a gap of the right size.
      atlas_full_warned_ = true;
      log::warning("text: the glyph atlas is full; new characters are left out");
    }
    if (rgba) SDL_FreeSurface(rgba);
  }
  return &f.glyphs.emplace(code, g).first->second;
}

// The reference stays good until the layout cache is emptied, by a later call that finds it full
// or by set_han_form(), so callers should not hold on to it.
const TextLayout& GlyphCache::layout(std::string_view font_name, int pixel_size, std::string_view text,
                                     float wrap_width, float line_align) {
  // Clamped before the key is built, so sizes 2 and 4 share one entry.
  pixel_size = std::clamp(pixel_size, 4, 256);
  line_align = std::clamp(line_align, 0.0f, 1.0f);
  // Looked up by views: a text laid out before costs no copy of its characters.
  const auto seen =
      std::make_tuple(font_name, pixel_size, text, static_cast<int>(wrap_width), static_cast<int>(line_align * 2.0f));
  auto it = layouts_.find(seen);
  if (it != layouts_.end()) return it->second;
  // The whole cache is dropped at the limit, not just the oldest entry; texts still in use are
  // laid out again from glyphs already in the atlas.
  if (layouts_.size() >= kMaxCachedLayouts) layouts_.clear();
  // The key owns copies of the strings, since the caller's views may end after the call.
  // Alignments 0, 0.5 and 1 are keyed as 0, 1 and 2.
  TextLayout& out = layouts_[std::make_tuple(std::string(font_name), pixel_size, std::string(text), std::get<3>(seen),
                                             std::get<4>(seen))];
  Font* f = available_ ? font(font_name, pixel_size) : nullptr;
  if (!f) return out;
  out.line_height = f->line_height;

  // Break into lines by the shared rule (newlines, spaces, between CJK characters).
  const std::u32string codes = decode_utf8_lossy(text);
  const std::vector<std::u32string> lines =
      break_lines(codes, wrap_width, [&](char32_t c) { return static_cast<float>(glyph(*f, c)->advance); });

  // A right-to-left paragraph lines up on the right where others line up on the left.
  if (line_align == 0.0f && has_right_to_left_letters(codes)) line_align = 1.0f;

  const float height = static_cast<float>(lines.size() * static_cast<std::size_t>(f->line_height));
  float widest = 0.0f;
  std::vector<std::pair<std::size_t, float>> line_ends;  // first glyph after the line, its width
  for (std::size_t li = 0; li < lines.size(); ++li) {
    // Tops count down from the block's height because y points up: three lines of 20 have tops at
    // 60, 40 and 20.
    const float top = height - static_cast<float>(li * static_cast<std::size_t>(f->line_height));
    float pen = 0.0f;
    char32_t previous = 0;
    for (char32_t c : lines[li]) {
      const Glyph* g = glyph(*f, c);
      // Kerning is asked of the front face, so it is skipped for a glyph drawn by a fallback face
      // and for the first character of a line.
      if (previous && g->face == 0)
        pen += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f->faces.front(), previous, c));
      if (g->width > 0) {
        PlacedGlyph p;
        // Every face on the first face's baseline: a glyph's picture hangs its own ascent above it.
        const float above = top - static_cast<float>(f->ascent - g->max_y);
        // With top 40, a front ascent of 15 and a fallback ascent of 18, above is 43, and both
        // faces keep their baseline at 25.
        p.min = Vec2(pen + static_cast<float>(g->min_x), above - static_cast<float>(g->height));
        p.max = Vec2(pen + static_cast<float>(g->min_x + g->width), above);
        p.uv_min = g->uv_min;
        p.uv_max = g->uv_max;
        out.glyphs.push_back(p);
      }
      pen += static_cast<float>(g->advance);
      previous = c;
    }
    widest = std::max(widest, pen);
    line_ends.emplace_back(out.glyphs.size(), pen);
  }
  std::size_t first = 0;
  for (const auto& [end, width] : line_ends) {
    const float shift = (widest - width) * line_align;
    for (std::size_t i = first; i < end; ++i) {
      out.glyphs[i].min.x += shift;
      out.glyphs[i].max.x += shift;
    }
    first = end;
  }
  out.size = Vec2(widest, height);
  return out;
}

}  // namespace platform
