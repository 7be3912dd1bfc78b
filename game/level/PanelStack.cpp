// One panel at a time over the level (see PanelStack.h).
#include "game/level/PanelStack.h"

#include "game/input/ScreenGesture.h"
#include "game/level/LevelsManager.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Ui.h"

#include <algorithm>

namespace game {

using platform::GameObject;

namespace {

platform::CanvasGroup& group_of(GameObject& object) {
  auto* group = object.get_component<platform::CanvasGroup>();
  return group ? *group : object.add_component<platform::CanvasGroup>();
}

const StackedPanel* stacked(const GameObject& panel) {
  return panel.get_component<StackedPanel>();
}

void collect_buttons(GameObject& object, std::vector<platform::Button*>& out) {
  if (auto* button = object.get_component<platform::Button>(); button && button->is_interactable())
    out.push_back(button);
  for (GameObject* child : object.children())
    if (child->active_self()) collect_buttons(*child, out);
}

}  // namespace

PanelStack* level_panel_stack(const platform::World& world) {
  GameObject* controller = world.find_with_tag(LevelsManager::kObjectName);
  return controller ? controller->get_component<PanelStack>() : nullptr;
}

StackedPanel& PanelStack::add(GameObject& panel, PanelKind kind) {
  auto* entry = panel.get_component<StackedPanel>();
  if (!entry) {
    entry = &panel.add_component<StackedPanel>();
    registered_.push_back(entry->ref_as(entry));
  }
  entry->kind = kind;
  return *entry;
}

std::vector<StackedPanel*> PanelStack::panels() const {
  std::vector<StackedPanel*> out;
  for (const platform::Ref<StackedPanel>& r : registered_)
    if (StackedPanel* p = r.get()) out.push_back(p);
  return out;
}

bool PanelStack::belongs_to(const GameObject& panel, const GameObject& ancestor) {
  const GameObject* at = &panel;
  for (int depth = 0; at && depth < 8; ++depth) {
    if (at == &ancestor) return true;
    const StackedPanel* s = stacked(*at);
    at = s ? s->parent.get() : nullptr;
  }
  return false;
}

bool PanelStack::on_screen(const GameObject& panel) const {
  if (!panel.active_in_hierarchy()) return false;
  const auto* ui = world().find_service<platform::Ui>();
  const auto rect = ui ? ui->screen_rect(panel) : std::nullopt;
  if (!rect) return false;
  const platform::Vec2 screen = ui->screen_size();
  const platform::Vec2 lo = glm::max(rect->min, platform::Vec2(0.0f));
  const platform::Vec2 hi = glm::min(rect->max, screen);
  return hi.x > lo.x && hi.y > lo.y;
}

void PanelStack::opened(GameObject& panel) {
  // A swipe kept for when the board is at rest is no longer meant once a panel stands over it.
  if (auto* swipes = world().find_component<ScreenGesture>()) swipes->DropBuffered();
  std::erase_if(entries_, [&panel](const Entry& e) { return e.panel.get() == &panel; });
  std::erase_if(sent_away_, [&panel](const platform::ObjRef& r) { return r.get() == &panel; });
  entries_.push_back({panel.ref(), false});
  place_shade();
}

void PanelStack::closed(GameObject& panel) {
  for (Entry& e : entries_)
    if (e.panel.get() == &panel) e.leaving = true;
  if (std::none_of(sent_away_.begin(), sent_away_.end(),
                   [&panel](const platform::ObjRef& r) { return r.get() == &panel; }))
    sent_away_.push_back(panel.ref());
  place_shade();
}

std::vector<GameObject*> PanelStack::open_panels() const {
  std::vector<GameObject*> out;
  for (const Entry& e : entries_)
    if (GameObject* p = e.panel.get(); p && !e.leaving && p->active_in_hierarchy()) out.push_back(p);
  return out;
}

GameObject* PanelStack::top() const {
  const std::vector<GameObject*> open = open_panels();
  return open.empty() ? nullptr : open.back();
}

GameObject* PanelStack::top_family_root() const {
  GameObject* at = top();
  for (int depth = 0; at && depth < 8; ++depth) {
    const StackedPanel* s = stacked(*at);
    GameObject* parent = s ? s->parent.get() : nullptr;
    if (!parent || !parent->active_in_hierarchy()) return at;
    at = parent;
  }
  return at;
}

void PanelStack::observe() {
  // Hidden or destroyed panels leave; one sent away stays out until it is gone from the screen.
  std::erase_if(entries_, [this](const Entry& e) {
    const GameObject* p = e.panel.get();
    return !p || !p->active_in_hierarchy() || (e.leaving && !on_screen(*p));
  });
  std::erase_if(sent_away_, [](const platform::ObjRef& r) {
    const GameObject* p = r.get();
    return !p || !p->active_in_hierarchy();
  });
  // Panels that others showed (the games service's screens, the account sheet) join on top.
  for (StackedPanel* p : panels()) {
    if (p->kind != PanelKind::Modal || !on_screen(p->object())) continue;
    const bool sent = std::any_of(sent_away_.begin(), sent_away_.end(),
                                  [p](const platform::ObjRef& r) { return r.get() == &p->object(); });
    if (sent) continue;
    const bool known =
        std::any_of(entries_.begin(), entries_.end(), [p](const Entry& e) { return e.panel.get() == &p->object(); });
    if (!known) entries_.push_back({p->object().ref(), false});
  }
}

void PanelStack::place_shade() {
  GameObject* layer = shade.get();
  if (!layer) return;
  GameObject* root = top_family_root();
  layer->set_active(root != nullptr);
  if (!root) {
    shaded_family_.clear();
    return;
  }
  std::vector<GameObject*> family;
  for (GameObject* p : open_panels())
    if (belongs_to(*p, *root)) family.push_back(p);
  // The shade goes over everything else on the canvas, the family over it in the order its panels
  // opened. Panels inside another (a sheet in its menu) move with their holder on the canvas. A
  // screen opened over a panel of its family shows over that panel dimmed, which takes no touch
  // meanwhile; panels beside the top one (the video offer by the hint offer) stay bright.
  GameObject* canvas = layer->parent();
  const auto holder_of = [canvas](GameObject& panel) {
    GameObject* holder = &panel;
    while (holder->parent() && holder->parent() != canvas) holder = holder->parent();
    return holder->parent() == canvas ? holder : nullptr;
  };
  std::vector<platform::ObjRef> refs;
  for (GameObject* p : family) refs.push_back(p->ref());
  if (refs == shaded_family_) return;
  if (shaded_family_.empty()) send_bars_away();
  shaded_family_ = refs;
  if (!canvas || canvas->children().empty()) return;
  std::vector<bool> under;
  const GameObject* top_holder = holder_of(*family.back());
  for (GameObject* p : family) under.push_back(holder_of(*p) != top_holder && covered_by_top(*p, *family.back()));
  const GameObject* last = canvas->children().back();
  const auto raise = [&](GameObject& panel) {
    GameObject* holder = holder_of(panel);
    if (!holder || holder == last) return;
    holder->place_after(*last);
    last = holder;
  };
  for (std::size_t i = 0; i < family.size(); ++i)
    if (under[i]) raise(*family[i]);
  layer->place_after(*last);
  last = layer;
  for (std::size_t i = 0; i < family.size(); ++i)
    if (!under[i]) raise(*family[i]);
}

void PanelStack::send_bars_away() {
  for (StackedPanel* p : panels())
    if (p->kind == PanelKind::Bar && p->leave && on_screen(p->object())) p->leave();
}

void PanelStack::step_banners_aside() {
  // Only a change of cover sets the banners' opacity, so a banner's own fade (reduced motion
  // fades where others slide) plays out in between.
  const bool covered = any_open();
  for (StackedPanel* p : panels()) {
    if (p->kind != PanelKind::Banner || !p->object().active_in_hierarchy()) continue;
    if (p->coveredShown == covered) continue;
    p->coveredShown = covered;
    group_of(p->object()).set_alpha(covered ? 0.0f : 1.0f);
  }
}

bool PanelStack::claim(GameObject& banner, std::function<void()> granted) {
  GameObject* holding = holder_.get();
  if (holding == &banner) return true;
  const double now = clock().real_time();
  // The banner that just left may come straight back: its own slide in replaces its slide out.
  const bool free = now >= strip_free_at_ || last_leaver_.get() == &banner;
  if (!holding && waiting_.empty() && free) {
    holder_ = banner.ref();
    return true;
  }
  withdraw(banner);
  waiting_.push_back({banner.ref(), std::move(granted)});
  // A banner of higher priority sends the holder away at once.
  const StackedPanel* asking = stacked(banner);
  const StackedPanel* held = holding ? stacked(*holding) : nullptr;
  if (asking && held && asking->bannerPriority > held->bannerPriority && held->leave) held->leave();
  return false;
}

void PanelStack::release(GameObject& banner) {
  if (holder_.get() != &banner) return;
  holder_ = {};
  last_leaver_ = banner.ref();
  const StackedPanel* s = stacked(banner);
  strip_free_at_ = clock().real_time() + (s ? s->leaveSeconds : 0.0f);
}

void PanelStack::withdraw(GameObject& banner) {
  std::erase_if(waiting_, [&banner](const Claim& c) { return c.banner.get() == &banner; });
}

GameObject* PanelStack::banner_holder() const {
  return holder_.get();
}

void PanelStack::pass_strip() {
  if (GameObject* holding = holder_.get(); holding && !holding->active_in_hierarchy()) release(*holding);
  if (holder_.get() || waiting_.empty() || clock().real_time() < strip_free_at_) return;
  // The highest waiting banner goes first; equal ones in the order they asked.
  const auto next = std::max_element(waiting_.begin(), waiting_.end(), [](const Claim& a, const Claim& b) {
    const StackedPanel* pa = a.banner.get() ? stacked(*a.banner.get()) : nullptr;
    const StackedPanel* pb = b.banner.get() ? stacked(*b.banner.get()) : nullptr;
    return (pa ? pa->bannerPriority : 0) < (pb ? pb->bannerPriority : 0);
  });
  Claim claim = std::move(*next);
  waiting_.erase(next);
  if (GameObject* banner = claim.banner.get()) {
    holder_ = banner->ref();
    last_leaver_ = {};
    if (claim.granted) claim.granted();
  }
}

std::vector<platform::Button*> PanelStack::focus_buttons() const {
  std::vector<platform::Button*> out;
  GameObject* root = top_family_root();
  const GameObject* newest = top();
  if (!root || !newest) return out;
  // The family's panels side by side; one the top panel covers is out of reach.
  for (GameObject* p : open_panels())
    if (belongs_to(*p, *root) && !covered_by_top(*p, *newest)) collect_buttons(*p, out);
  return out;
}

bool PanelStack::covered_by_top(const GameObject& panel, const GameObject& top) {
  if (&panel == &top) return false;
  // A menu that holds its sheet in its own rectangle.
  for (const GameObject* o = top.parent(); o; o = o->parent())
    if (o == &panel) return true;
  // A screen opened over a panel of its family, rather than beside it.
  const StackedPanel* s = stacked(top);
  return !(s && s->beside) && belongs_to(top, panel);
}
platform::Button* PanelStack::focused() const {
  const std::vector<platform::Button*> order = focus_buttons();
  if (order.empty()) return nullptr;
  if (const GameObject* t = top())
    if (const StackedPanel* s = stacked(*t))
      if (platform::Button* chosen = s->defaultButton.get();
          chosen && std::find(order.begin(), order.end(), chosen) != order.end())
        return chosen;
  return order.front();
}

void PanelStack::Update() {
  observe();
  place_shade();
  step_banners_aside();
  pass_strip();
}

}  // namespace game
