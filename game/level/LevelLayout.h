// Where the level interface stands on landscape and on portrait screens: the strips it keeps from
// the board (the top bar, the banner strip under it, the bottom bar), and the sizes and places of
// the bars' contents in each arrangement. Canvas units: the level canvas is laid out for 1920 × 1080
// on landscape screens and for 1080 × 1920 on portrait ones, and always holds at least that.
#pragma once

#include "platform/core/Math.h"

#include <optional>
#include <string_view>

namespace platform {
class GameObject;
class World;
struct Arrangement;
}  // namespace platform

namespace game {

inline constexpr platform::Vec2 kLandscapeReference{1920.0f, 1080.0f};
inline constexpr platform::Vec2 kPortraitReference{1080.0f, 1920.0f};

// The strips of one arrangement, from the screen's edges inwards.
struct StripLayout {
  float topBar;       // the top bar's height
  float bannerStrip;  // the banners' strip under it
  float bottomBar;    // the bottom bar's height
};
inline constexpr StripLayout kLandscapeStrips{150.0f, 170.0f, 200.0f};
inline constexpr StripLayout kPortraitStrips{240.0f, 280.0f, 250.0f};

// The bottom bar's icon buttons: their size and the distance between their centres, and the height
// of their centre over the bar's; landscape leaves room under them for the key help line.
struct BarButtons {
  float size;
  float gap;
  float y;
};
inline constexpr BarButtons kLandscapeButtons{150.0f, 230.0f, 16.0f};
inline constexpr BarButtons kPortraitButtons{140.0f, 150.0f, 0.0f};

// Names of the strips' cover elements (invisible; the layout read-out lists them).
inline constexpr std::string_view kTopBarArea = "TopBarArea";
inline constexpr std::string_view kBannerArea = "BannerArea";
inline constexpr std::string_view kBottomBarArea = "BottomBarArea";

// Builds the three covers on `canvas` (each a platform::ScreenCover laid out per arrangement).
void build_screen_covers(platform::World& world, platform::GameObject& canvas);

// Gives `element` an arrangement per screen shape (platform::OrientationLayout): the one it was
// built with for landscape screens, and on portrait ones `position` and `size` (and `textSize` for
// its text, where that changes); applies it at once.
void arrange(platform::GameObject& element, platform::Vec2 position, platform::Vec2 size,
             std::optional<float> textSize = std::nullopt);

// A banner's place in the strip under the top bar (anchored at the canvas's top edge): its top
// `gap` under the bar, for landscape and portrait.
platform::Vec2 banner_position(const StripLayout& strips, float gap);

}  // namespace game
