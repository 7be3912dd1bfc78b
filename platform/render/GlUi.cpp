// The interface drawing pass.
#include "platform/render/GlUi.h"

#include "platform/core/Object.h"
#include "platform/device/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlShader.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/PanelCorners.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace platform {

namespace {
// kUiFragment tests these numbers literally, so both must change together. 0 matches no branch
// there and leaves the plain vertex colour.
enum Mode { kColour = 0, kPicture = 1, kGlyphs = 2, kPanel = 3 };

// Gives the text block's bottom-left corner relative to the box's, with y upwards, so the top rows
// take all of room.y. A 120 by 20 text in a 200 by 50 box has room (80, 30): Top gives (40, 30),
// Center (40, 15). Text larger than its box makes room negative and hangs over the edge.
Vec2 align_offset(TextAlign align, Vec2 box, Vec2 text) {
  const Vec2 room = box - text;
  switch (align) {
    case TextAlign::TopLeft:
      return {0, room.y};
    case TextAlign::Top:
      return {room.x * 0.5f, room.y};
    case TextAlign::TopRight:
      return {room.x, room.y};
    case TextAlign::Left:
      return {0, room.y * 0.5f};
    case TextAlign::Center:
      return room * 0.5f;
    case TextAlign::Right:
      return {room.x, room.y * 0.5f};
    case TextAlign::BottomLeft:
      return {0, 0};
    case TextAlign::Bottom:
      return {room.x * 0.5f, 0};
    case TextAlign::BottomRight:
      return {room.x, 0};
  }
  return room * 0.5f;
}
// Where the lines of a wrapped text sit in their block: 0 left, 0.5 centred, 1 right.
float line_share(TextAlign align) {
  switch (align) {
    case TextAlign::TopLeft:
    case TextAlign::Left:
    case TextAlign::BottomLeft:
      return 0.0f;
    case TextAlign::TopRight:
    case TextAlign::Right:
    case TextAlign::BottomRight:
      return 1.0f;
    // Top, Center and Bottom end here. The columns must agree with align_offset: that places the
    // whole block, this each line within it.
    default:
      return 0.5f;
  }
}
}  // namespace

// One corner as the GPU reads it, all floats. The attribute calls in init and the locations in
// kUiVertex describe the same fields, so a change here needs both.
struct GlUi::QuadVertex {
  Vec2 position;
  Vec2 uv;
  glm::vec4 colour;
  glm::vec4 local_half;  // pixels from the rectangle's centre; its half size
  glm::vec4 radii;
  float mode;
};

// Makes no GL calls; those wait for init. Both references are kept, so the interface model and the
// textures must outlive this object.
GlUi::GlUi(const Ui& ui, GlTextures& textures) : ui_(ui), textures_(textures) {}

GlUi::~GlUi() {
  glyphs_.reset();
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// Must succeed before render is called, which uses program_ unchecked. If the shader fails to
// build, the glyph cache and buffers are never made.
bool GlUi::init(std::string& error) {
  program_ = std::make_unique<gl::Program>();
  // The switch is spelled out even when off, because GLSL, unlike C, does not read an undefined
  // name in #if as 0.
  const char* defines = encode_gamma_ ? "#define ENCODE_GAMMA 1\n" : "#define ENCODE_GAMMA 0\n";
  if (!program_->build("interface", gl::kUiVertex, gl::kUiFragment, error, defines)) return false;
  screen_uniform_ = program_->uniform("uScreen");
  program_->use();
  // The sampler reads texture unit 0, the unit begin makes active and flush binds to. The program
  // has to be in use first, since glUniform calls act on the current one.
  program_->set(program_->uniform("uTexture"), 0);
  glyphs_ = std::make_unique<GlyphCache>();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The buffer must be bound before the attribute calls, as each of them records the current one
  // in the vertex array. It needs no storage yet: flush allocates that under the same name.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
  const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(QuadVertex, position));
  attribute(1, 2, offsetof(QuadVertex, uv));
  attribute(2, 4, offsetof(QuadVertex, colour));
  attribute(3, 4, offsetof(QuadVertex, local_half));
  attribute(4, 4, offsetof(QuadVertex, radii));
  attribute(5, 1, offsetof(QuadVertex, mode));
  glBindVertexArray(0);
  return true;
}

void GlUi::quad(Vec2 min, Vec2 max, Vec2 uv_min, Vec2 uv_max, const Colour& colour, int mode, unsigned int texture,
                const glm::vec4& radii) {
  const bool samples = mode == kPicture || mode == kGlyphs;
  // Only pictures and glyphs care about the texture, so panels join any batch and a picture may
  // join one holding only panels. Panel, picture A, panel, picture A make one draw; picture B then
  // draws them first, which also keeps the painting order.
  if (samples && batch_texture_ && texture != batch_texture_) flush();
  if (samples) batch_texture_ = texture;
  const Vec2 centre = (min + max) * 0.5f;
  const Vec2 half = (max - min) * 0.5f;
  const glm::vec4 rgba(colour.r, colour.g, colour.b, colour.a);
  const auto v = [&](Vec2 p, Vec2 uv) {
    return QuadVertex{p, uv, rgba, glm::vec4(p - centre, half), radii, static_cast<float>(mode)};
  };
  const QuadVertex a = v(min, uv_min), b = v({max.x, min.y}, {uv_max.x, uv_min.y}), c = v(max, uv_max),
                   d = v({min.x, max.y}, {uv_min.x, uv_max.y});
  // Two triangles sharing the diagonal from min to max, six vertices a quad as there is no index
  // buffer.
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

// Draws the collected quads in the order they were added and starts an empty batch. It relies on
// begin for the program, the vertex array and the blending.
void GlUi::flush() {
  if (vertices_.empty()) return;
  if (batch_texture_) glBindTexture(GL_TEXTURE_2D, batch_texture_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const std::size_t bytes = vertices_.size() * sizeof(QuadVertex);
  if (bytes > vbo_capacity_) {
    // At least doubling keeps reallocations rare: with 10000 bytes held, a need of 12000 allocates
    // 20000, and a need of 30000 allocates 30000.
    vbo_capacity_ = std::max(bytes, vbo_capacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbo_capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++draw_calls_;
  vertices_.clear();
  // No texture is claimed now, so the next picture or glyph quad can set its own without a flush.
  batch_texture_ = 0;
}

// Sets up the state every batch relies on. With the depth test off, later quads simply cover
// earlier ones, so order alone decides what is on top. Colours are expected not to be multiplied
// by their alpha beforehand.
void GlUi::begin(int width, int height) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_->use();
  const Vec2 screen(static_cast<float>(width), static_cast<float>(height));
  program_->set(screen_uniform_, glm::value_ptr(screen), 2);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
}

void GlUi::end() {
  // The last batch has to go out before the vertex array is unbound and blending is turned off.
  flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

// Uses the screen size of the last render(), so one must have run before. The size is cut to whole
// pixels, 15.9 becoming 15. Its draws add to draw_calls_, which only render() resets.
void GlUi::draw_text(std::string_view text, Vec2 at, float pixel_size, const Colour& colour) {
  if (!glyphs_ || !glyphs_->available()) return;
  begin(width_, height_);
  const TextLayout& layout = glyphs_->layout("DejaVuSans", static_cast<int>(pixel_size), text, 0.0f);
  for (const PlacedGlyph& g : layout.glyphs)
    quad(at + g.min, at + g.max, g.uv_min, g.uv_max, colour, kGlyphs, glyphs_->texture());
  end();
}

// Call it after init: before that there is no glyph cache to take the setting.
void GlUi::set_language(std::string_view language) {
  if (glyphs_) glyphs_->set_han_form(han_form_for(language));
}

void GlUi::render(int width, int height, const PointerState& pointer) {
  width_ = width;
  height_ = height;
  draw_calls_ = 0;
  begin(width, height);

  ui_.draw_list(elements_);
  for (const UiElement& e : elements_) {
    if (!e.graphic || e.alpha <= 0.0f) continue;
    Colour colour = e.graphic->colour();
    // The element's alpha replaces the one in the graphic's colour rather than multiplying it.
    colour.a = e.alpha;
    Rect rect = e.rect;
    // Buttons answer the pointer: brighter under it, darker and a touch smaller while pressed.
    if (e.selectable) {
      // A disabled button only fades; being tested first, it shows neither the hover nor the
      // pressed look.
      if (!e.selectable->is_interactable()) {
        colour.a *= kDisabledAlpha;
      } else if (rect.contains(pointer.position)) {
        if (pointer.pressed) {
          colour = Colour(Vec3(colour) * kPressedDarken, colour.a);
          const Vec2 c = rect.center();
          // Shrinks around the centre: a button 200 pixels wide becomes 192, losing 4 on each
          // side. The pointer was tested against the full rectangle, so the shrinking cannot push
          // the pointer off the button and make it flicker.
          rect = Rect{c + (rect.min - c) * 0.96f, c + (rect.max - c) * 0.96f};
        } else {
          colour = Colour(glm::min(Vec3(colour) * kHoverBrighten, Vec3(1.0f)), colour.a);
        }
      }
    }
    if (auto* image = dynamic_cast<const Image*>(e.graphic)) {
      Rect drawn = rect;
      Vec2 uv_min(0.0f), uv_max(1.0f);
      // The rectangle and the picture coordinates are cut by the same share, so the picture is
      // uncovered, not squeezed. A 200 pixel bar at 0.25 draws 50 pixels with u from 0 to 0.25.
      if (image->fill_method() == FillMethod::Horizontal) {
        drawn.max.x = rect.min.x + rect.size().x * image->fill_amount();
        uv_max.x = image->fill_amount();
      } else if (image->fill_method() == FillMethod::Vertical) {
        drawn.max.y = rect.min.y + rect.size().y * image->fill_amount();
        uv_max.y = image->fill_amount();
      }
      const unsigned int texture = textures_.get(image->picture());
      if (texture) {
        quad(drawn.min, drawn.max, uv_min, uv_max, colour, kPicture, texture);
      } else {
        // An image without a picture name is an ordinary panel and gives no warning. A name that
        // fails to load is remembered, so it is logged once and not every frame.
        if (!image->picture().empty() && !missing_pictures_.contains(image->picture())) {
          missing_pictures_.insert(image->picture());
          log::warning("interface: no picture \"{}\"; drawing a plain panel of its colour instead", image->picture());
        }
        const float scale = e.canvas ? ui_.scale_factor(*e.canvas) : 1.0f;
        quad(drawn.min, drawn.max, Vec2(0.0f), Vec2(1.0f), colour, kPanel, 0,
             panel_corner_radii(drawn, Vec2(static_cast<float>(width), static_cast<float>(height)), scale));
      }
    } else if (auto* text = dynamic_cast<const Text*>(e.graphic)) {
      if (!glyphs_ || !glyphs_->available() || text->text().empty()) continue;
      const float scale = e.canvas ? ui_.scale_factor(*e.canvas) : 1.0f;
      // Adding 0.5 rounds the size to the nearest pixel: 14 at scale 1.25 and zoom 1 is 17.5 and
      // becomes 18. A width of 0 is passed for text that does not wrap.
      const TextLayout& layout =
          glyphs_->layout(text->font, static_cast<int>(text->size * scale * e.zoom + 0.5f), text->text(),
                          text->wrap ? rect.size().x : 0.0f, line_share(text->alignment));
      const Vec2 at = rect.min + align_offset(text->alignment, rect.size(), layout.size);
      for (const PlacedGlyph& g : layout.glyphs)
        quad(at + g.min, at + g.max, g.uv_min, g.uv_max, colour, kGlyphs, glyphs_->texture());
    }
  }
  end();
}

}  // namespace platform
