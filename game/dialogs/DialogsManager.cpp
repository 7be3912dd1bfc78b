// The stacking story presenter (see DialogsManager.h).
#include "game/dialogs/DialogsManager.h"

#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Ui.h"

namespace game {

namespace {

// Plays a level's story lines as a stack of bubbles in which one line leads to the next. Start
// copies the lines and delays the first ShowDialog; ShowDialog makes a bubble, ages the older ones
// through dialog1, dialog2 and dialog3, and starts Slide, which moves them, waits for the next
// line's move count or seconds, and calls ShowDialog again. A tap read in Update can cut a wait in
// seconds short. index names the next line to show, not the one on screen, and isDialogOn in the
// shared game state holds the characters while it is true.
const dlg* line_at(const std::vector<dlg>& lines, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < lines.size() ? &lines[static_cast<std::size_t>(i)] : nullptr;
}

platform::CanvasGroup* group_of(platform::GameObject& bubble) {
  auto* group = bubble.get_component<platform::CanvasGroup>();
  return group ? group : &bubble.add_component<platform::CanvasGroup>();
}

// One tenth of the way from `bubble`'s position to `to`, and of its opacity to `alpha`.
void approach(platform::GameObject& bubble, const platform::Vec3& to, float share, const float* alpha) {
  // Each step is a share of the way left, so steps shrink: with share 0.1 a bubble at -30 goes to
  // -27, then to -24.3. The share is taken per call, whatever the frame time.
  const platform::Vec3 p = bubble.local_position();
  bubble.set_local_position(p + (to - p) * share);
  if (alpha) {
    platform::CanvasGroup* group = group_of(bubble);
    group->set_alpha(group->alpha() + (*alpha - group->alpha()) * share);
  }
}

}  // namespace

void DialogsManager::Awake() {
  // The name must match the one that Start and ShowDialog pass to invoke.
  publish("ShowDialog", [this] { ShowDialog(); });
  if (!enabled()) return;
  if (auto* ui = world().find_service<platform::Ui>()) {
    ui->set_auto_animate(false);
    ui->set_slide_speed(kSlideSpeedFactor);
  }
}

void DialogsManager::Start() {
  const GameAA& aa = GameManager::AA();
  if (const Level* level = CurrentLevel(aa)) dialogs = level->dialogs;
  for (const platform::ObjRef* templ : {&leftPanel, &rightPanel})
    if (platform::GameObject* t = templ->get()) t->set_active(false);
  if (!dialogs.empty()) invoke("ShowDialog", kFirstLineSeconds);
}

void DialogsManager::ShowDialog() {
  if (closed_ || static_cast<std::size_t>(index) >= dialogs.size() || index < 0) return;
  // The panel went out of sight in the frame the line was due (a pause hides it): the line waits
  // for it, rather than hold the characters with a bubble nobody sees slide in.
  if (!object().active_in_hierarchy()) {
    invoke("ShowDialog", kHiddenRetrySeconds);
    return;
  }
  GameManager::AA().isDialogOn = true;
  _timer = timer;
  platform::GameObject* bubble =
      MakeBubble(object(), leftPanel, rightPanel, dialogs[static_cast<std::size_t>(index)], {dore, verde});
  // The oldest bubble has to go before the shift overwrites its reference; after a tap during a
  // slide it may still be fading here.
  DestroyBubble(dialog3);
  dialog3 = dialog2;
  dialog2 = dialog1;
  // When no bubble could be made the place stays empty: Slide then skips its movement and waits
  // for the line after, as index still moves on.
  dialog1 = bubble ? bubble->ref() : platform::ObjRef{};
  if (bubble) bubble->set_local_position({0.0f, -static_cast<float>(initPos), 0.0f});
  stop_routine(slide_);
  slide_ = start_routine(Slide(), "Slide");
  ++index;
}

platform::Routine DialogsManager::Slide() {
  const platform::Vec3 target{0.0f, 0.0f, 0.0f};  // dialog1's place raised by initPos
  const platform::Vec3 second = target + platform::Vec3(0.0f, static_cast<float>(margin), 0.0f);
  const platform::Vec3 third = target + platform::Vec3(0.0f, 2.0f * static_cast<float>(margin), 0.0f);
  const float older = kOlderOpacity;
  const float gone = 0.0f;
  while (true) {
    platform::GameObject* newest = dialog1.get();
    // The newest bubble alone decides the end: from -30 it takes 33 steps to come within one unit
    // (30 × 0.9^33 is about 0.93). A bubble destroyed on the way ends the loop too.
    if (!newest || target.y - newest->local_position().y <= kArrivedUnits) break;
    approach(*newest, target, kSlideShare, nullptr);
    if (platform::GameObject* before = dialog2.get()) approach(*before, second, kSlideShare, &older);
    if (platform::GameObject* oldest = dialog3.get()) approach(*oldest, third, kSlideShare, &gone);
    co_await platform::next_frame();
  }
  DestroyBubble(dialog3);
  const dlg* next = line_at(dialogs, index);
  GameAA& aa = GameManager::AA();
  if (!next) {
    aa.isDialogOn = false;
    world().destroy_after(object(), kCloseSeconds);
    co_return;
  }
  if (next->dialogCounter == DialogCounter::Step) {
    aa.isDialogOn = false;  // the player may move again
    const int moves = next->counter;
    // At least, not exactly: a count already passed during the slide still brings the line.
    co_await platform::until([moves] { return GameManager::AA().moves >= moves; });
  } else {
    co_await platform::wait(static_cast<double>(next->counter));
  }
  // This must stay the last step, because ShowDialog puts a new Slide in place of this one.
  ShowDialog();
}

void DialogsManager::ShowNextDialog() {
  GameManager::AA().isDialogOn = false;
  const dlg* next = line_at(dialogs, index);
  if (next && next->dialogCounter == DialogCounter::Delay) {
    // ShowDialog returns before its own stop when the panel is hidden, so the old wait is ended
    // here; otherwise it could bring a line of its own.
    stop_routine(slide_);
    ShowDialog();
  }
}

void DialogsManager::Update() {
  if (closed_) return;
  GameAA& aa = GameManager::AA();
  if (!aa.dialogsOnOff || aa.theyMet || aa.isGameOver) {
    Close();
    return;
  }
  if (aa.isPaused) {
    if (platform::GameObject* a = dialog1.get()) {
      a->set_active(false);
      if (platform::GameObject* b = dialog2.get()) {
        b->set_active(false);
        if (platform::GameObject* c = dialog3.get()) c->set_active(false);
      }
    }
  } else {
    if (platform::GameObject* a = dialog1.get()) a->set_active(true);
    if (platform::GameObject* b = dialog2.get()) b->set_active(true);
  }
  const float dt = clock().delta();
  _timer -= dt;
  // ShowDialog refills the countdown, so a line left standing for `timer` seconds is cleared with
  // the older ones. Slide keeps waiting, so later lines still come.
  if (_timer <= 0.0f) {
    aa.isDialogOn = false;
    DestroyBubble(dialog1);
    DestroyBubble(dialog2);
    DestroyBubble(dialog3);
  }
  nextDialogDelay -= dt;
  const auto* input = world().find_service<platform::Input>();
  if (input && input->go_on_pressed() && nextDialogDelay <= 0.0f) {
    nextDialogDelay = kTapLockSeconds;
    ShowNextDialog();
  }
}

void DialogsManager::Close() {
  // Set first, so that Update and ShowDialog do nothing if they are called again.
  closed_ = true;
  GameManager::AA().isDialogOn = false;
  stop_routine(slide_);
  cancel_invoke();
  // Bubbles are children of the presenter and go with it.
  object().set_active(false);
  world().destroy(object());
}

void DialogsManager::DestroyBubble(platform::ObjRef& bubble) {
  if (platform::GameObject* b = bubble.get()) {
    b->set_active(false);
    world().destroy(*b);
  }
  bubble = {};
}

// An empty reference gives null, which never equals the bubble's address; a bubble in neither
// older place gets the newest one's.
platform::Vec2 DialogsManager::RestingPlace(const platform::GameObject& bubble) const {
  const float rise = static_cast<float>(margin);
  if (dialog2.get() == &bubble) return {0.0f, rise};
  if (dialog3.get() == &bubble) return {0.0f, 2.0f * rise};
  return platform::Vec2(0.0f);
}

std::vector<platform::GameObject*> DialogsManager::ShownBubbles() const {
  std::vector<platform::GameObject*> out;
  for (const platform::ObjRef* b : {&dialog1, &dialog2, &dialog3})
    if (platform::GameObject* o = b->get(); o && o->active_in_hierarchy()) out.push_back(o);
  return out;
}

}  // namespace game
