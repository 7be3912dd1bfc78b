// Story bubbles beside their speakers (see BubblePlacement.h).
#include "game/dialogs/BubblePlacement.h"

#include "game/dialogs/DialogPanelManager.h"
#include "game/dialogs/DialogsManager.h"
#include "game/dialogs/NewDialogManager.h"
#include "game/dialogs/StoryPresenter.h"
#include "game/view/BoardFraming.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

using platform::Rect;
using platform::Vec2;

// Eight steps give nine positions each way, so 81 centres in all.
constexpr int kSearchSteps = 8;  // the area searched on a grid of this many steps each way

Rect centred(Vec2 centre, Vec2 size) {
  return {centre - size * 0.5f, centre + size * 0.5f};
}

// A negative `by` shrinks the rectangle, which is how Update keeps the gap from the screen area's
// edges.
Rect grown(const Rect& r, float by) {
  return {r.min - by, r.max + by};
}

Rect shifted(const Rect& r, Vec2 by) {
  return {r.min + by, r.max + by};
}

// Rectangles that merely share an edge overlap by zero, so a bubble may sit flush against a taken
// one.
float overlap_area(const Rect& a, const Rect& b) {
  const Vec2 lo = glm::max(a.min, b.min);
  const Vec2 hi = glm::min(a.max, b.max);
  return hi.x > lo.x && hi.y > lo.y ? (hi.x - lo.x) * (hi.y - lo.y) : 0.0f;
}

bool holds(const Rect& outer, const Rect& inner) {
  // Half a pixel of tolerance, so rounding does not make a bubble clamped to the edge look outside
  // and be placed again. With an edge at 10, a bubble starting at 9.6 still fits and one at 9.4
  // does not.
  constexpr float kSlack = 0.5f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// The centre moved the least way that keeps a rectangle of `size` inside `area` (centred across an
// area too small for it).
Vec2 kept_inside(Vec2 centre, Vec2 size, const Rect& area) {
  Vec2 out = centre;
  for (int axis = 0; axis < 2; ++axis) {
    const float lo = area.min[axis] + size[axis] * 0.5f;
    const float hi = area.max[axis] - size[axis] * 0.5f;
    // The test comes first because std::clamp needs lo <= hi. In an area from 0 to 100, a size of
    // 40 limits the centre to 20..80, so 90 becomes 80; a size of 120 gives lo 60 and hi 40, so
    // the centre is 50 and the bubble sticks out by 10 at each end.
    out[axis] = lo <= hi ? std::clamp(centre[axis], lo, hi) : (area.min[axis] + area.max[axis]) * 0.5f;
  }
  return out;
}

// Pixels per local unit of an element: its screen rectangle over its own size.
float pixels_per_unit(const platform::Ui& ui, const platform::GameObject& element) {
  const auto* rect = element.get_component<platform::RectTransform>();
  const auto screen = ui.screen_rect(element);
  // Zero means the scale is unknown. Update must test for it before dividing by a bubble's scale.
  if (!rect || !screen || rect->size_delta().x <= 0.0f) return 0.0f;
  return screen->size().x / rect->size_delta().x;
}

std::optional<Rect> character_rect(const platform::World& world, const platform::Camera* camera, std::string_view tag) {
  const platform::GameObject* figure = world.find_with_tag(tag);
  // A missing character blocks no space, and its lines are placed as if nobody on the board said
  // them.
  if (!camera || !figure) return std::nullopt;
  return projected_bounds(*camera, character_points(figure->position()));
}

}  // namespace

Rect place_bubble(Vec2 size, const std::optional<Rect>& speaker, bool pictureLeft, const Rect& area,
                  const std::vector<Rect>& taken, float gap) {
  // Candidates are listed in order of preference. The first that covers nothing wins, so
  // reordering these loops changes where bubbles go.
  std::vector<Vec2> centres;
  if (speaker) {
    const Rect& s = *speaker;
    const Vec2 half = size * 0.5f;
    // Level with the speaker's middle, then tops aligned, then bottoms aligned.
    const float beside[] = {s.center().y, s.max.y - half.y, s.min.y + half.y};
    const float over[] = {pictureLeft ? s.min.x + half.x : s.max.x - half.x, s.center().x};
    // For a speaker spanning x 100 to 140, a bubble 80 wide and a gap of 5, the right-hand centre
    // is 185 (bubble 145 to 225) and the left-hand one 55 (bubble 15 to 95).
    const float right = s.max.x + gap + half.x;
    const float left = s.min.x - gap - half.x;
    // The picture faces the speaker first, then above, the other side, below.
    for (float y : beside) centres.emplace_back(pictureLeft ? right : left, y);
    for (float x : over) centres.emplace_back(x, s.max.y + gap + half.y);
    for (float y : beside) centres.emplace_back(pictureLeft ? left : right, y);
    for (float x : over) centres.emplace_back(x, s.min.y - gap - half.y);
  } else {
    // A line from no one on the board: along the top of the area, else the bottom.
    centres.emplace_back(area.center().x, area.max.y);
    // Both of these centres lie on the area's edge; kept_inside later pulls them in by half the
    // bubble's height.
    centres.emplace_back(area.center().x, area.min.y);
  }
  // Where nothing beside the speaker is clear (a tall phone, the characters close together): any
  // place in the area, the nearest to the speaker first.
  const Vec2 near = speaker ? speaker->center() : Vec2(area.center().x, area.max.y);
  std::vector<Vec2> anywhere;
  for (int i = 0; i <= kSearchSteps; ++i)
    for (int j = 0; j <= kSearchSteps; ++j) {
      const Vec2 share(static_cast<float>(i) / kSearchSteps, static_cast<float>(j) / kSearchSteps);
      // A share of 0 puts the bubble against the area's low edge and 1 against its high edge. For
      // an area 1000 wide from 0 and a bubble 200 wide, the centres run from 100 to 900 in steps
      // of 100.
      anywhere.push_back(area.min + size * 0.5f + (area.size() - size) * share);
    }
  // The stable sort keeps equally distant places in grid order, so the same input gives the same
  // choice and the bubble does not jump between ties.
  std::stable_sort(anywhere.begin(), anywhere.end(),
                   [near](Vec2 a, Vec2 b) { return glm::length(a - near) < glm::length(b - near); });
  centres.insert(centres.end(), anywhere.begin(), anywhere.end());
  // Both branches above add at least one centre, so front() is valid here.
  Rect best = centred(kept_inside(centres.front(), size, area), size);
  float least = std::numeric_limits<float>::infinity();
  for (Vec2 c : centres) {
    const Rect r = centred(kept_inside(c, size, area), size);
    float covered = 0.0f;
    for (const Rect& t : taken) covered += overlap_area(r, t);
    // Strictly less, so among equally covered places the earlier, preferred one stays.
    if (covered < least) {
      least = covered;
      best = r;
      if (covered <= 0.0f) break;
    }
  }
  return best;
}

std::vector<platform::GameObject*> BubblePlacement::Bubbles() const {
  std::vector<platform::GameObject*> out;
  const auto add = [&out](const platform::ObjRef& ref) {
    if (platform::GameObject* b = ref.get(); b && b->active_in_hierarchy()) out.push_back(b);
  };
  // The order matters: Update places bubbles in this sequence, and each one placed becomes an
  // obstacle for those after it.
  if (const auto* stack = object().get_component<DialogsManager>()) {
    add(stack->dialog3);
    add(stack->dialog2);
    add(stack->dialog1);
  } else if (const auto* single = object().get_component<NewDialogManager>()) {
    add(single->_panel);
  }
  return out;
}

Vec2 BubblePlacement::RestingPlace(const platform::GameObject& bubble) const {
  if (const auto* stack = object().get_component<DialogsManager>()) return stack->RestingPlace(bubble);
  // A presenter without a stack rests its bubble at its own origin, where MakeBubble puts it.
  return Vec2(0.0f);
}

void BubblePlacement::Update() {
  const std::vector<platform::GameObject*> bubbles = Bubbles();
  const auto* ui = world().find_service<platform::Ui>();
  if (bubbles.empty() || !ui) return;
  const auto* render = world().find_service<platform::RenderSettings>();
  const platform::Camera* camera = render ? render->main_camera() : nullptr;
  const Vec2 screen = ui->screen_size();
  const float gap = kGapShare * std::min(screen.x, screen.y);
  // On a screen 1080 by 1920 the gap is 0.012 * 1080, about 13 pixels, taken off each side.
  const Rect area = grown(ui->free_rect(), -gap);
  const std::optional<Rect> zada = character_rect(world(), camera, "Zada");
  const std::optional<Rect> revu = character_rect(world(), camera, "Revu");
  std::vector<Rect> taken;
  for (const auto& figure : {zada, revu})
    if (figure) taken.push_back(grown(*figure, gap));
  // Two scales are in use: a bubble's position is in the presenter's units, while its frame's
  // position is in the bubble's own units.
  const float presenterScale = pixels_per_unit(*ui, object());

  for (platform::GameObject* bubble : bubbles) {
    auto* parts = bubble->get_component<DialogPanelManager>();
    platform::GameObject* frame = parts ? parts->frame.get() : nullptr;
    const auto now = bubble_screen_rect(*ui, *bubble);
    const float frameScale = pixels_per_unit(*ui, *bubble);
    // A bubble skipped here is not added to `taken`, so later ones may cover it.
    if (!frame || !now || frameScale <= 0.0f) continue;
    // Judged where the presenter's slide will leave it, so the slide itself never moves it on.
    const Vec2 local(bubble->local_position().x, bubble->local_position().y);
    // Adds the rest of the slide in pixels: a bubble 50 units below its resting place at scale 2
    // is judged 100 pixels higher.
    Rect rest = shifted(*now, (RestingPlace(*bubble) - local) * presenterScale);
    bool clear = holds(area, rest);
    for (const Rect& t : taken) clear = clear && overlap_area(rest, t) <= 0.0f;
    if (!clear) {
      const Vec2 offset(frame->local_position().x, frame->local_position().y);
      // Takes out the frame's present offset, giving the rectangle with the frame at zero. The new
      // offset then replaces the old one instead of adding to it.
      const Rect unplaced = shifted(rest, -offset * frameScale);
      const std::optional<Rect>& speaker = parts->speaker == Character::Dare   ? revu
                                           : parts->speaker == Character::Dore ? zada
                                                                               : std::optional<Rect>();
      rest = place_bubble(unplaced.size(), speaker, parts->speaker != Character::Dare, area, taken, gap);
      // Back from pixels to the frame's units: a move of 60 pixels at scale 2 is 30 units.
      const Vec2 moved = (rest.center() - unplaced.center()) / frameScale;
      frame->set_local_position({moved.x, moved.y, frame->local_position().z});
    }
    // Added whether the bubble moved or stayed. The gap is included, so a later bubble that
    // overlaps nothing also keeps its distance.
    taken.push_back(grown(rest, gap));
  }
}

}  // namespace game
