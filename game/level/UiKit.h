// Small builders for the level scenes' interface: panels, labels (fixed or by localization term),
// pictures and buttons, each an object with a rectangle placed by anchor, position and size.
#pragma once

#include "game/startup/UIAnimation.h"
#include "platform/core/Math.h"
#include "platform/render/Colour.h"

#include <string>
#include <string_view>

namespace platform {
class World;
class GameObject;
class Text;
class Button;
class Image;
enum class TextAlign;
}  // namespace platform

namespace game::ui {

inline constexpr platform::Vec2 kCentre{0.5f, 0.5f};
inline constexpr platform::Vec2 kTop{0.5f, 1.0f};
inline constexpr platform::Vec2 kBottom{0.5f, 0.0f};
inline constexpr platform::Vec2 kLeft{0.0f, 0.5f};
inline constexpr platform::Vec2 kRight{1.0f, 0.5f};
inline constexpr platform::Vec2 kTopRight{1.0f, 1.0f};

inline constexpr float kTitleSize = 64.0f;
inline constexpr float kBodySize = 36.0f;
inline constexpr float kCaptionSize = 28.0f;
inline constexpr float kNumberSize = 60.0f;

// An element with a rectangle and nothing drawn.
platform::GameObject& element(platform::World& world, std::string name, platform::GameObject& parent,
                              platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size);
// A rounded panel of one colour (a picture with no picture name is drawn as its colour).
platform::GameObject& panel(platform::World& world, std::string name, platform::GameObject& parent,
                            platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                            const platform::Colour& colour);
// A full-width bar along the top (anchor y 1) or the bottom (anchor y 0) of its parent.
platform::GameObject& bar(platform::World& world, std::string name, platform::GameObject& parent, bool top,
                          float height, const platform::Colour& colour);
platform::Image& picture(platform::World& world, std::string name, platform::GameObject& parent, platform::Vec2 anchor,
                         platform::Vec2 position, platform::Vec2 size, std::string_view picture);
platform::Text& label(platform::World& world, std::string name, platform::GameObject& parent, platform::Vec2 anchor,
                      platform::Vec2 position, platform::Vec2 size, std::string text, float fontSize,
                      const platform::Colour& colour, platform::TextAlign align);
// A label showing the translation of `term` (a LocalizedLabel keeps it in the current language).
platform::Text& term_label(platform::World& world, std::string name, platform::GameObject& parent,
                           platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size, std::string_view term,
                           float fontSize, const platform::Colour& colour, platform::TextAlign align);
// A round icon button: its own picture is the whole face, which the controller swaps for its
// on and off looks.
platform::Button& icon_button(platform::World& world, std::string name, platform::GameObject& parent,
                              platform::Vec2 anchor, platform::Vec2 position, float size, std::string_view icon);
// A wide button of one colour with a caption by localization term.
platform::Button& text_button(platform::World& world, std::string name, platform::GameObject& parent,
                              platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                              const platform::Colour& colour, std::string_view term);

// The slide of a panel: comes in from `out` (an anchored position off screen) to where it was
// placed, with an overshoot when `back`.
UIAnimation& slide(platform::GameObject& panel, platform::Vec2 out, float seconds, bool back);

}  // namespace game::ui
