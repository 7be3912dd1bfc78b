// Draws the interface model over the scene: images (pictures or rounded panels of their colour),
// texts through the glyph cache, buttons with hover and pressed looks, group opacity. Quads go
// into one draw until the next one needs another picture.
// Needs a current OpenGL 3.3 core context.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/Colour.h"

#include <glm/vec4.hpp>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Ui;
struct UiElement;
class GlTextures;
class GlyphCache;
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

  GlUi(const Ui& ui, GlTextures& textures);
  GlUi(const GlUi&) = delete;
  GlUi& operator=(const GlUi&) = delete;
  ~GlUi();

  // Set before init: whether the shader encodes sRGB itself (the framebuffer cannot).
  void set_encode_gamma(bool encode) { encode_gamma_ = encode; }
  bool init(std::string& error);
  // The interface language: Chinese, Japanese and Korean texts take their own Han forms.
  void set_language(std::string_view language);

  void render(int width, int height, const PointerState& pointer);
  // A line of text in screen pixels (bottom-left of the line at `at`), for the heads-up line.
  void draw_text(std::string_view text, Vec2 at, float pixel_size, const Colour& colour);
  // Draw calls since the last render() began (the interface and the text drawn after it).
  int draw_calls() const { return draw_calls_; }

 private:
  struct QuadVertex;
  void begin(int width, int height);
  void end();
  // Adds a quad filled by `mode` (see the interface shader); a picture or glyph quad whose
  // texture differs from the batch's draws the batch first.
  void quad(Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, const Colour& colour, int mode, unsigned int texture,
            const glm::vec4& radii = glm::vec4(0.0f));
  void flush();

  const Ui& ui_;
  GlTextures& textures_;
  std::unique_ptr<gl::Program> program_;
  std::unique_ptr<GlyphCache> glyphs_;
  int screen_uniform_ = -1;
  unsigned int vao_ = 0, vbo_ = 0;
  std::size_t vbo_capacity_ = 0;
  int width_ = 0, height_ = 0;
  bool encode_gamma_ = false;
  int draw_calls_ = 0;
  unsigned int batch_texture_ = 0;  // the picture the batch's quads sample; 0 none yet
  std::vector<QuadVertex> vertices_;
  std::vector<UiElement> elements_;  // the interface's draw list, reused
  std::set<std::string, std::less<>> missing_pictures_;
};

}  // namespace platform
