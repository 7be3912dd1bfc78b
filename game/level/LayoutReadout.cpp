// The level scene's layout read-out (see LayoutReadout.h).
#include "game/level/LayoutReadout.h"

#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/dialogs/StoryPresenter.h"
#include "game/level/HandNewManager.h"
#include "game/level/PanelStack.h"
#include "game/state/GameAA.h"
#include "game/view/BoardFraming.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Ui.h"

namespace game {

namespace {

// Reports where a level scene's panels, bubbles, board, characters and hint hand lie on the
// screen, reading the world without changing it. ReadLayout first needs the Ui service for the
// screen size and the interface rectangles, then the main camera to project the things that stand
// in the world. A missing service or camera ends the reading early, and the caller gets what was
// gathered up to there. Panels pass one shared filter for active, not faded out and on screen,
// while the small helpers above ReadLayout supply its opacity, overlap, parent and pointer box.
std::string_view kind_name(PanelKind kind) {
  switch (kind) {
    case PanelKind::Bar:
      return "bar";
    case PanelKind::Banner:
      return "banner";
    case PanelKind::Modal:
      return "modal";
  }
  return "?";
}

// The opacity the panel is drawn with: its groups' and its parents' groups' alphas.
float drawn_alpha(const platform::GameObject& panel) {
  // Alphas multiply up the parent chain, so 0.5 inside 0.5 gives 0.25, and a single enabled group
  // at zero brings the whole panel to zero. Disabled groups leave the product as it is.
  float alpha = 1.0f;
  for (const platform::GameObject* o = &panel; o; o = o->parent())
    if (const auto* group = o->get_component<platform::CanvasGroup>(); group && group->enabled())
      alpha *= group->alpha();
  return alpha;
}

bool meets_screen(const platform::Rect& r, platform::Vec2 screen) {
  // Strict comparisons: a panel slid out until it just touches an edge, say min.x 1920 on a screen
  // 1920 wide, counts as off screen.
  return r.max.x > 0.0f && r.max.y > 0.0f && r.min.x < screen.x && r.min.y < screen.y;
}

// The panel this one belongs to while both show: its stack parent, else the panel holding it.
std::string parent_of(const platform::GameObject& panel, const StackedPanel& entry) {
  // A stack parent that is gone or inactive falls through to the search up the hierarchy, which
  // starts above the panel so that it can't name itself.
  if (const platform::GameObject* p = entry.parent.get(); p && p->active_in_hierarchy()) return std::string(p->name());
  for (const platform::GameObject* o = panel.parent(); o; o = o->parent())
    if (o->get_component<StackedPanel>()) return std::string(o->name());
  return {};
}

// A box around the hand's pointer, half a tile each way.
std::vector<platform::Vec3> pointer_points(platform::Vec3 at) {
  // Two choices on three axes give eight corners; for a pointer at x 2 they lie at 1.5 and 2.5.
  // All eight are needed because the camera's angle decides which of them end up outermost on
  // screen.
  constexpr float kHalf = 0.5f;
  std::vector<platform::Vec3> points;
  for (const float dx : {-kHalf, kHalf})
    for (const float dy : {-kHalf, kHalf})
      for (const float dz : {-kHalf, kHalf}) points.push_back(at + platform::Vec3(dx, dy, dz));
  return points;
}

}  // namespace

LayoutReadout ReadLayout(const platform::World& world) {
  LayoutReadout out;
  const auto* ui = world.find_service<platform::Ui>();
  if (!ui) return out;
  out.screen = ui->screen_size();
  out.free = ui->free_rect();
  const auto seen = [&](const platform::GameObject& panel) -> std::optional<platform::Rect> {
    // Opacity is tested apart from the active flag, since a panel can be active and yet faded to
    // nothing.
    if (!panel.active_in_hierarchy() || drawn_alpha(panel) <= 0.0f) return std::nullopt;
    const auto rect = ui->screen_rect(panel);
    if (!rect || !meets_screen(*rect, out.screen)) return std::nullopt;
    return rect;
  };
  if (const PanelStack* stack = level_panel_stack(world)) {
    for (const StackedPanel* entry : stack->panels())
      if (const auto rect = seen(entry->object()))
        out.panels.push_back({std::string(entry->object().name()), *rect, std::string(kind_name(entry->kind)),
                              parent_of(entry->object(), *entry)});
  } else {
    // A scene without a panel stack (the closing scene): what each canvas draws at its top level.
    for (const platform::GameObject* root : world.roots())
      if (root->get_component<platform::Canvas>())
        for (const platform::GameObject* child : root->children())
          if (child->get_component<platform::Graphic>())
            if (const auto rect = seen(*child)) out.panels.push_back({std::string(child->name()), *rect, "panel", {}});
  }
  // Bubbles skip the panel filter: being listed by shown_bubbles and having a rectangle is enough.
  for (platform::GameObject* bubble : shown_bubbles(world))
    if (const auto rect = bubble_screen_rect(*ui, *bubble)) out.bubbles.push_back({"bubble", *rect, "bubble", {}});

  const auto* render = world.find_service<platform::RenderSettings>();
  const platform::Camera* camera = render ? render->main_camera() : nullptr;
  // Without a camera the panels and bubbles are still returned, while board, characters and hand
  // stay empty.
  if (!camera) return out;
  if (const Level* level = CurrentLevel(GameManager::AA()); level && !level->tiles.empty())
    out.board = projected_bounds(*camera, framed_board_points(*level));
  for (const platform::ObjRef& ref : {TileManager::zada, TileManager::revu}) {
    const platform::GameObject* figure = ref.get();
    // An empty reference is skipped, so the list can hold fewer than two figures.
    if (!figure) continue;
    const auto rect = projected_bounds(*camera, character_points(figure->position()));
    if (!rect) continue;
    const auto* player = figure->get_component<PlayerController>();
    // A figure without a PlayerController counts as standing.
    const bool standing = !(player && (player->isFalling || player->isFinish));
    out.characters.push_back({{std::string(figure->name()), *rect, "character", {}}, standing});
  }
  if (const auto* hands = world.find_component<HandNewManager>(); hands && hands->IsShown())
    if (const platform::GameObject* pointer = hands->hand.get())
      out.hand = projected_bounds(*camera, pointer_points(pointer->position()));
  return out;
}

}  // namespace game
