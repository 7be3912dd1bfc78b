// The level interface's strips and arrangements (see LevelLayout.h).
#include "game/level/LevelLayout.h"

#include "platform/core/World.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCover.h"

#include <string>

namespace game {

using platform::GameObject;
using platform::Vec2;

namespace {

// A full-width strip from the top (or bottom) edge, `offset` in from it, `height` tall.
GameObject& strip(platform::World& world, std::string_view name, GameObject& canvas, bool top, float offset,
                  float height, float portraitOffset, float portraitHeight) {
  GameObject& o = world.create(std::string(name), &canvas);
  auto& rect = o.add_component<platform::RectTransform>();
  // Anchor and pivot share this edge, so the strip grows inwards from it and a taller one keeps
  // its outer side in place.
  const float y = top ? 1.0f : 0.0f;
  const float inwards = top ? -1.0f : 1.0f;
  // The anchors span the full width, so a width delta of 0 means as wide as the canvas; vertically
  // they coincide, so the delta is the height itself.
  rect.set_anchors({0.0f, y}, {1.0f, y});
  rect.set_pivot({0.5f, y});
  rect.set_size_delta({0.0f, height});
  rect.set_anchored_position({0.0f, inwards * offset});
  o.add_component<platform::ScreenCover>().edge = top ? platform::ScreenEdge::Top : platform::ScreenEdge::Bottom;
  // Comes after the landscape values are set, because arrange captures them as they stand.
  arrange(o, {0.0f, inwards * portraitOffset}, {0.0f, portraitHeight});
  return o;
}

}  // namespace

void build_screen_covers(platform::World& world, GameObject& canvas) {
  const StripLayout& l = kLandscapeStrips;
  const StripLayout& p = kPortraitStrips;
  strip(world, kTopBarArea, canvas, true, 0.0f, l.topBar, 0.0f, p.topBar);
  // Starts where the top bar ends: 150 to 320 units down in landscape, 240 to 520 in portrait.
  strip(world, kBannerArea, canvas, true, l.topBar, l.bannerStrip, p.topBar, p.bannerStrip);
  strip(world, kBottomBarArea, canvas, false, 0.0f, l.bottomBar, 0.0f, p.bottomBar);
}

void arrange(GameObject& element, Vec2 position, Vec2 size, std::optional<float> textSize) {
  auto& layout = element.add_component<platform::OrientationLayout>();
  // Capture has to precede the portrait values, and apply has to follow them to take them into
  // account.
  layout.capture();
  layout.portrait.position = position;
  layout.portrait.size = size;
  if (textSize) layout.portrait.text_size = textSize;
  layout.apply();
}

Vec2 banner_position(const StripLayout& strips, float gap) {
  // Negative because y points up from the top edge: a gap of 10 in landscape gives -160.
  return {0.0f, -(strips.topBar + gap)};
}

}  // namespace game
