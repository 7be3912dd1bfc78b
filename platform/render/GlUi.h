// Draws the interface model over the scene: images (pictures or rounded panels of their colour),
// texts through the glyph cache, buttons with hover and pressed looks, group opacity.
// Needs a current OpenGL 3.3 core context.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Colour.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Ui;
class GlTextures;
class GlyphCache;
struct Vertex;
namespace gl {
class Program;
}

// The pointer as the host sees it, for hover and pressed looks.
struct PointerState {
  Vec2 position{-1.0f};  // screen pixels, bottom-left origin
  bool pressed = false;
};

class GlUi {
 public:
  static constexpr float kHoverBrighten = 1.12f;
  static constexpr float kPressedDarken = 0.78f;
  static constexpr float kDisabledAlpha = 0.45f;
  static constexpr float kPanelCornerShare = 0.18f;  // corner radius as a share of the shorter side

  GlUi(const Ui& ui, GlTextures& textures);
  GlUi(const GlUi&) = delete;
  GlUi& operator=(const GlUi&) = delete;
  ~GlUi();

  bool init(std::string& error);
  void set_encode_gamma(bool encode) { encode_gamma_ = encode; }
  // The interface language: Chinese, Japanese and Korean texts take their own Han forms.
  void set_language(std::string_view language);

  void render(int width, int height, const PointerState& pointer);
  // A line of text in screen pixels (bottom-left of the line at `at`), for the heads-up line.
  void draw_text(std::string_view text, Vec2 at, float pixel_size, const Colour& colour);

 private:
  void begin(int width, int height);
  void end();
  void quad(Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max);
  void flush(int mode, const Colour& colour, unsigned int texture, Vec2 size = Vec2(0.0f), float radius = 0.0f);

  const Ui& ui_;
  GlTextures& textures_;
  std::unique_ptr<gl::Program> program_;
  std::unique_ptr<GlyphCache> glyphs_;
  unsigned int vao_ = 0, vbo_ = 0;
  int width_ = 0, height_ = 0;
  bool encode_gamma_ = false;
  std::vector<Vertex> vertices_;
  std::set<std::string, std::less<>> missing_pictures_;
};

}  // namespace platform
