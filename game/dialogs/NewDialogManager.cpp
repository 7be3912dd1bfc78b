// The one-bubble story presenter (see NewDialogManager.h).
#include "game/dialogs/NewDialogManager.h"

#include "game/startup/UIAnimation.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace game {

void NewDialogManager::Awake() {
  publish("ShowDialog", [this] { ShowDialog(); });
}

void NewDialogManager::Start() {
  for (const platform::ObjRef* templ : {&leftPanel, &rightPanel})
    if (platform::GameObject* t = templ->get()) t->set_active(false);
  const GameAA& aa = GameManager::AA();
  if (const Level* level = CurrentLevel(aa)) dialogs = level->dialogs;
  if (!dialogs.empty()) invoke("ShowDialog", kFirstLineSeconds);
}

void NewDialogManager::ShowDialog() {
  // Past the last line there is nothing to show (a Step line's count may come again after an undo).
  if (closed_ || index < 0 || static_cast<std::size_t>(index) >= dialogs.size()) return;
  GameManager::AA().isDialogOn = true;
  firstShown_ = true;
  RemovePanel();
  platform::GameObject* bubble =
      MakeBubble(object(), leftPanel, rightPanel, dialogs[static_cast<std::size_t>(index)], {dore, verde});
  if (bubble) {
    _panel = bubble->ref();
    if (auto* animation = bubble->get_component<UIAnimation>()) animation->MoveIn();
  }
  ++index;
}

void NewDialogManager::Update() {
  if (closed_) return;
  GameAA& aa = GameManager::AA();
  if (!aa.dialogsOnOff || aa.theyMet || aa.isGameOver) {
    Close();
    return;
  }
  if (platform::GameObject* p = _panel.get()) p->set_active(!aa.isPaused);
  const bool lineLeft = index >= 0 && static_cast<std::size_t>(index) < dialogs.size();
  const dlg* next = lineLeft ? &dialogs[static_cast<std::size_t>(index)] : nullptr;
  // NOTE: the per-frame rule for Step lines waits for the first line's delayed call; otherwise a
  // first line counting move 0 would show at once and be replaced by the second 0.1 s later.
  if (firstShown_ && next && next->dialogCounter == DialogCounter::Step && next->counter == aa.moves) {
    ShowDialog();
    return;
  }
  const auto* input = world().find_service<platform::Input>();
  if (input && input->go_on_pressed()) {
    aa.isDialogOn = false;
    RemovePanel();
    if (next && next->dialogCounter == DialogCounter::Delay) ShowDialog();
  }
}

void NewDialogManager::Close() {
  closed_ = true;
  GameManager::AA().isDialogOn = false;
  cancel_invoke();
  object().set_active(false);
  world().destroy(object());
}

void NewDialogManager::RemovePanel() {
  if (platform::GameObject* p = _panel.get()) {
    p->set_active(false);
    world().destroy(*p);
  }
  _panel = {};
}

}  // namespace game
