// The story presenter's objects and bubble templates (see StoryPresenter.h).
#include "game/dialogs/StoryPresenter.h"

#include "game/dialogs/BubblePlacement.h"
#include "game/dialogs/DialogPanelManager.h"
#include "game/dialogs/DialogsManager.h"
#include "game/dialogs/NewDialogManager.h"
#include "game/startup/UIAnimation.h"
#include "platform/core/World.h"
#include "platform/render/Colour.h"
#include "platform/scene/Templates.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"
#include "platform/ui/Ui.h"

#include <string>

namespace game {

namespace {

using platform::Vec2;

// Builds the story presenter and the bubbles it copies, and reads back which bubbles are on screen
// and what they cover. build_story_presenter registers four templates, makes a left and a right
// one as hidden children of the presenter, and hands them to the manager for the chosen kind;
// later bubbles are new instances made by template name. build_bubble lays out each template from
// the constants below, in canvas units around the bubble's centre. shown_bubbles and
// bubble_screen_rect only read the scene.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kBubbleSize{1100.0f, 220.0f};
constexpr float kIconSize = 150.0f;
// The 150-unit picture spans 395 to 545 on its side, just inside the bubble's half width of 550.
constexpr float kIconX = 470.0f;  // the picture's centre, left or right of the bubble's centre
constexpr float kBodyGap = 24.0f;
constexpr float kTextInset = 22.0f;
// The bodies: text areas of 520 × 120, 640 × 140 and 820 × 170 canvas units at font size 30, which
// every story line fits in every language, and the inset around them.
constexpr Vec2 kSmall = Vec2(520.0f, 120.0f) + 2.0f * kTextInset;
constexpr Vec2 kMedium = Vec2(640.0f, 140.0f) + 2.0f * kTextInset;
// With the inset on both sides this is 864 × 214, within the bubble's 1100 × 220. A left body runs
// from -371 to 493, so a wider one has 57 units to spare.
constexpr Vec2 kBig = Vec2(820.0f, 170.0f) + 2.0f * kTextInset;
constexpr float kTextSize = 30.0f;
constexpr float kSlideOut = 1500.0f;  // the one-bubble presenter's bubbles come in from this far
constexpr float kSlideSeconds = 0.45f;
// The presenter: the newest bubble rests here in the dialogs panel; older ones stack above it.
constexpr Vec2 kRestingPlace{0.0f, -230.0f};
// Older bubbles rise this much as they age; placement keeps them apart.
constexpr int kStackMargin = 40;
constexpr platform::Colour kBodyColour{0.98f, 0.97f, 0.92f, 0.97f};
constexpr platform::Colour kTextColour{0.12f, 0.12f, 0.18f, 1.0f};

platform::GameObject& body(platform::World& world, const char* name, platform::GameObject& bubble, Vec2 size,
                           bool left) {
  platform::GameObject& b = world.create(name, &bubble);
  auto& rect = b.add_component<platform::RectTransform>();
  // Beside the picture: left bubbles grow to the right of it, right bubbles to its left.
  const float edge = left ? -kIconX + kIconSize * 0.5f + kBodyGap : kIconX - kIconSize * 0.5f - kBodyGap;
  rect.set_anchor(kCentre);
  // The pivot lies on the edge beside the picture, so all three sizes start at the same place and
  // grow away from it. For a left bubble that edge is -470 + 75 + 24 = -371, for a right one 371.
  rect.set_pivot({left ? 0.0f : 1.0f, 0.5f});
  rect.set_anchored_position({edge, 0.0f});
  rect.set_size_delta(size);
  // Bubbles let every touch through: a tap anywhere moves the story on, a swipe over one moves.
  auto& picture = b.add_component<platform::Image>();
  picture.set_colour(kBodyColour);
  picture.set_raycast_target(false);
  platform::GameObject& label = world.create(std::string(name) + "Text", &b);
  // The label gives back the inset that was added to the body's size: 564 × 164 for Small leaves
  // the 520 × 120 text area.
  label.add_component<platform::RectTransform>().stretch(kTextInset);
  auto& text = label.add_component<platform::Text>();
  text.size = kTextSize;
  text.set_colour(kTextColour);
  text.alignment = left ? platform::TextAlign::Left : platform::TextAlign::Right;
  return b;
}

// The bubble object carries what acts on the whole (opacity, text zoom, the slides), and its Frame
// child holds the three bodies and the picture. The two can therefore be moved independently, and
// their offsets add up. MakeBubble finds the pieces through the references stored in
// DialogPanelManager, so each must be filled here.
platform::GameObject& build_bubble(platform::World& world, std::string_view name, bool left, bool slides) {
  platform::GameObject& bubble = world.create(std::string(name));
  bubble.add_component<platform::RectTransform>().place(kCentre, Vec2(0.0f), kBubbleSize);
  bubble.add_component<platform::CanvasGroup>();
  bubble.add_component<platform::TextZoom>();
  auto& parts = bubble.add_component<DialogPanelManager>();
  parts.templateName = std::string(name);
  platform::GameObject& frame = world.create("Frame", &bubble);
  frame.add_component<platform::RectTransform>().stretch();
  parts.frame = frame.ref();
  parts.chico = body(world, "Chico", frame, kSmall, left).ref();
  parts.mediano = body(world, "Mediano", frame, kMedium, left).ref();
  parts.grande = body(world, "Grande", frame, kBig, left).ref();
  platform::GameObject& icon = world.create("Icon", &frame);
  icon.add_component<platform::RectTransform>().place(kCentre, {left ? -kIconX : kIconX, 0.0f}, Vec2(kIconSize));
  auto& picture = icon.add_component<platform::Image>();
  // A left bubble starts with Dore's picture although Zezad uses the same template; MakeBubble
  // sets the speaker's own.
  picture.set_picture(std::string(left ? kSpeakerDore : kSpeakerDare));
  picture.set_raycast_target(false);
  parts.icon = picture.ref_as(&picture);
  // NewDialogManager looks for this component and calls MoveIn on it. The stacking templates go
  // without, since DialogsManager sets the bubble's position itself in every step of its slide.
  if (slides) {
    auto& in = bubble.add_component<UIAnimation>();
    // Left bubbles come in from the left, right ones from the right (the mirror of their exit).
    in.MoveOutPosition = {left ? kSlideOut : -kSlideOut, 0.0f};
    in.MoveInPosition = Vec2(0.0f);
    in.TimeSpeed = kSlideSeconds;
    in.moveType = MoveType::InBack;
    in.Shake = UIAnimation::kDefaultShake * 30.0f;
  }
  return bubble;
}

}  // namespace

void register_dialog_templates(platform::Templates& templates) {
  struct Entry {
    std::string_view name;
    bool left;
    bool slides;
  };
  for (const Entry& e : {Entry{kBubbleLeft, true, false}, Entry{kBubbleRight, false, false},
                         Entry{kBubbleLeftIn, true, true}, Entry{kBubbleRightIn, false, true}}) {
    // A scene built later finds the names taken and keeps the first registration.
    if (templates.has(e.name)) continue;
    // The entry is captured by value because the builder outlives this loop. Its name is a view of
    // a constant, so the copy stays valid.
    templates.add(std::string(e.name), [e](platform::World& world) -> platform::GameObject& {
      return build_bubble(world, e.name, e.left, e.slides);
    });
  }
}

// Registration comes first because the instantiate calls look the templates up by name. The
// manager's fields are filled after add_component, which is enough: neither manager reads them in
// Awake, only from Start on.
platform::GameObject& build_story_presenter(platform::World& world, platform::GameObject& dialogsPanel,
                                            PresenterKind kind) {
  auto& templates = world.service<platform::Templates>();
  register_dialog_templates(templates);
  platform::GameObject& presenter = world.create(std::string(kPresenterName), &dialogsPanel);
  presenter.add_component<platform::RectTransform>().place(kCentre, kRestingPlace, kBubbleSize);
  presenter.add_component<BubblePlacement>();
  const bool single = kind == PresenterKind::OneBubble;
  platform::GameObject* left = templates.instantiate(single ? kBubbleLeftIn : kBubbleLeft);
  platform::GameObject* right = templates.instantiate(single ? kBubbleRightIn : kBubbleRight);
  for (platform::GameObject* t : {left, right}) {
    // A template that could not be made leaves an empty reference, and the presenter is still
    // built; MakeBubble then reports the failure for lines on that side.
    if (!t) continue;
    t->set_parent(&presenter, false);
    t->set_active(false);
  }
  const platform::ObjRef leftRef = left ? left->ref() : platform::ObjRef{};
  const platform::ObjRef rightRef = right ? right->ref() : platform::ObjRef{};
  if (single) {
    auto& p = presenter.add_component<NewDialogManager>();
    p.leftPanel = leftRef;
    p.rightPanel = rightRef;
    p.dore = std::string(kSpeakerDore);
    p.verde = std::string(kSpeakerZezad);
  } else {
    auto& p = presenter.add_component<DialogsManager>();
    p.leftPanel = leftRef;
    p.rightPanel = rightRef;
    p.dore = std::string(kSpeakerDore);
    p.verde = std::string(kSpeakerZezad);
    // Replaces the default of 70, so the second bubble rests at 40 and the third heads for 80
    // before placement adds its own shift.
    p.margin = kStackMargin;
  }
  return presenter;
}

std::vector<platform::GameObject*> shown_bubbles(const platform::World& world) {
  // A stacking presenter answers alone, even with an empty list; the one-bubble presenter is asked
  // only when there is none.
  if (const auto* stack = world.find_component<DialogsManager>()) return stack->ShownBubbles();
  std::vector<platform::GameObject*> out;
  if (const auto* single = world.find_component<NewDialogManager>())
    if (platform::GameObject* bubble = single->_panel.get(); bubble && bubble->active_in_hierarchy())
      out.push_back(bubble);
  return out;
}

// Joins the screen rectangles of the bubble's enabled graphics into one. For a left bubble with a
// Small body, the picture covers x -545 to -395 and the body -371 to 193, so the result spans -545
// to 193 in bubble units, before scale and conversion to pixels. The gap between them counts as
// covered. Empty when no graphic has a rectangle.
std::optional<platform::Rect> bubble_screen_rect(const platform::Ui& ui, const platform::GameObject& bubble) {
  std::optional<platform::Rect> out;
  std::vector<platform::Graphic*> drawn;
  bubble.get_components_in_children(drawn);
  for (const platform::Graphic* g : drawn) {
    // The label lies inside its body by the inset, so its rectangle would add nothing.
    if (!g->enabled() || dynamic_cast<const platform::Text*>(g)) continue;
    const auto r = ui.screen_rect(g->object());
    if (!r) continue;
    // The first rectangle starts the union; starting from a zero one would pull the screen's
    // origin in.
    out = out ? platform::Rect{glm::min(out->min, r->min), glm::max(out->max, r->max)} : *r;
  }
  return out;
}

}  // namespace game
