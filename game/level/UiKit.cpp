// Interface builders of the level scenes (see UiKit.h).
#include "game/level/UiKit.h"

#include "game/level/LocalizedLabel.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace game::ui {

using platform::GameObject;
using platform::Vec2;
using platform::World;

// The other builders except bar start from this one, directly or through another builder, so a
// change to the placement here reaches nearly every element of the interface.
GameObject& element(World& world, std::string name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& o = world.create(std::move(name), &parent);
  o.add_component<platform::RectTransform>().place(anchor, position, size);
  return o;
}

GameObject& panel(World& world, std::string name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                  const platform::Colour& colour) {
  GameObject& o = element(world, std::move(name), parent, anchor, position, size);
  o.add_component<platform::Image>().set_colour(colour);
  return o;
}

// Does not go through element because a bar has no fixed width: it spans its parent from side to
// side, and only its height is given.
GameObject& bar(World& world, std::string name, GameObject& parent, bool top, float height,
                const platform::Colour& colour) {
  GameObject& o = world.create(std::move(name), &parent);
  auto& rect = o.add_component<platform::RectTransform>();
  // The same y serves the anchors and the pivot, so a zero position puts the bar's outer edge on
  // the parent's edge. For a top bar y is 1 and the height extends downwards; for a bottom bar it
  // is 0 and the height extends upwards.
  const float y = top ? 1.0f : 0.0f;
  rect.set_anchors({0.0f, y}, {1.0f, y});
  rect.set_pivot({0.5f, y});
  // The width is relative to the anchors, which already span the parent, so 0 means full width.
  // Both anchors share one y, which makes the height absolute.
  rect.set_size_delta({0.0f, height});
  rect.set_anchored_position({0.0f, 0.0f});
  o.add_component<platform::Image>().set_colour(colour);
  return o;
}

platform::Image& picture(World& world, std::string name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                         std::string_view picture) {
  GameObject& o = element(world, std::move(name), parent, anchor, position, size);
  auto& image = o.add_component<platform::Image>();
  image.set_picture(std::string(picture));
  image.preserve_aspect = true;
  // Decoration only: a click on it goes to what lies beneath (a button, the panel).
  image.set_raycast_target(false);
  return image;
}

platform::Text& label(World& world, std::string name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                      std::string text, float fontSize, const platform::Colour& colour, platform::TextAlign align) {
  GameObject& o = element(world, std::move(name), parent, anchor, position, size);
  auto& t = o.add_component<platform::Text>();
  t.set_text(std::move(text));
  t.size = fontSize;
  t.set_colour(colour);
  t.alignment = align;
  return t;
}

platform::Text& term_label(World& world, std::string name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                           std::string_view term, float fontSize, const platform::Colour& colour,
                           platform::TextAlign align) {
  // The term itself is the label's first text; the LocalizedLabel is added afterwards.
  platform::Text& t =
      label(world, std::move(name), parent, anchor, position, size, std::string(term), fontSize, colour, align);
  auto& localized = t.object().add_component<LocalizedLabel>();
  localized.term = std::string(term);
  // Refresh takes no arguments and works from the component's fields, so the term has to be set
  // before this call.
  localized.Refresh();
  return t;
}

platform::Button& icon_button(World& world, std::string name, GameObject& parent, Vec2 anchor, Vec2 position,
                              float size, std::string_view icon) {
  // One number gives both sides, so the button's area is square whatever the icon's proportions.
  GameObject& o = element(world, std::move(name), parent, anchor, position, Vec2(size));
  auto& face = o.add_component<platform::Image>();
  face.set_picture(std::string(icon));
  face.preserve_aspect = true;
  // Unlike picture, the face keeps its raycast setting: turned off, clicks would go to what lies
  // beneath instead of to the button.
  return o.add_component<platform::Button>();
}

platform::Button& text_button(World& world, std::string name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                              const platform::Colour& colour, std::string_view term) {
  // The name is copied here, not moved, because the caption's name is built from it below: "Play"
  // gets a child called "PlayCaption".
  GameObject& o = panel(world, name, parent, anchor, position, size, colour);
  auto& button = o.add_component<platform::Button>();
  term_label(world, name + "Caption", o, kCentre, Vec2(0.0f), size, term, kBodySize, platform::kWhite,
             platform::TextAlign::Center);
  return button;
}

// Each call adds another UIAnimation, so call it once per panel.
UIAnimation& slide(GameObject& panel, Vec2 out, float seconds, bool back) {
  auto& animation = panel.add_component<UIAnimation>();
  animation.TimeSpeed = seconds;
  animation.MoveOutPosition = out;
  animation.moveType = back ? MoveType::InBack : MoveType::Normal;
  animation.moveFrom = MoveFrom::UpperScreenEdge;
  // Overshoot in canvas units, big enough to see.
  animation.Shake = back ? 36.0f : UIAnimation::kDefaultShake;
  // Place comes last so that it runs with the timing, the out position and the move type already
  // set.
  animation.Place();
  return animation;
}

}  // namespace game::ui
