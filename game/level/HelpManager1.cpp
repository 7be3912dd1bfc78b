// The tutorial help panel (see HelpManager1.h).
#include "game/level/HelpManager1.h"

#include "game/level/HandNewManager.h"
#include "game/level/LocalizedLabel.h"
#include "game/level/PanelStack.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/Text.h"

namespace game {

void HelpManager1::Start() {
  GameAA& aa = GameManager::AA();
  const bool known = aa.currentLevelID >= 0 && static_cast<std::size_t>(aa.currentLevelID) < aa.levels.size();
  const bool hasProps = aa.currentLevelID >= 0 && static_cast<std::size_t>(aa.currentLevelID) < aa.levelProps.size();
  if (!known || (hasProps && aa.levelProps[static_cast<std::size_t>(aa.currentLevelID)].levelComplete)) {
    Hide();
    return;
  }
  if (!label)
    if (auto* text = object().get_component_in_children<platform::Text>(true)) label = text->ref_as(text);
  steps = aa.moves;
  FindIndex();
  if (index.empty() || helps[static_cast<std::size_t>(index.front())].step != steps) {
    Hide();
    return;
  }
  const hlp& first = helps[static_cast<std::size_t>(index.front())];
  if (first.hint) aa.isHintMode = true;
  aa.currentHintID = 0;
  if (HandNewManager* h = hand.get()) h->MoveHand();
  ShowHelp(index.front());
}

void HelpManager1::FindIndex() {
  index.clear();
  const GameAA& aa = GameManager::AA();
  const std::string& name = aa.levels[static_cast<std::size_t>(aa.currentLevelID)].name;
  for (std::size_t i = 0; i < helps.size(); ++i)
    if (helps[i].level == name) index.push_back(static_cast<int>(i));
}

void HelpManager1::Update() {
  StepAsideWhilePaused();
  const int moves = GameManager::AA().moves;
  if (steps >= moves) return;
  SlideOut();
  steps = moves;
  for (std::size_t i = 1; i < index.size(); ++i) {
    if (helps[static_cast<std::size_t>(index[i])].step == steps) {
      ShowHelp(index[i]);
      return;
    }
  }
}

void HelpManager1::StepAsideWhilePaused() {
  // In a level scene the panel stack hides every banner under an open panel.
  if (level_panel_stack(world())) return;
  const bool paused = GameManager::AA().isPaused;
  auto* group = object().get_component<platform::CanvasGroup>();
  if (!group) {
    if (!paused) return;
    group = &object().add_component<platform::CanvasGroup>();
  }
  group->set_alpha(paused ? 0.0f : 1.0f);
}

void HelpManager1::ShowHelp(int helpId) {
  shown_ = helpId;
  // NOTE: every entry shows the same panel; its label takes the entry's wording, so that each
  // entry of the tutorial teaches its own point.
  if (helpId >= 0 && static_cast<std::size_t>(helpId) < helps.size())
    if (platform::Text* text = label.get())
      if (auto* localized = text->object().get_component<LocalizedLabel>()) {
        localized->term = helps[static_cast<std::size_t>(helpId)].text;
        localized->Refresh();
      }
  SlideIn();
}

void HelpManager1::SlideIn() {
  // The banner strip holds one banner at a time: the tutorial takes it from the stage banner, and
  // slides in once that one has gone.
  PanelStack* stack = level_panel_stack(world());
  const platform::Ref<HelpManager1> self = ref_as(this);
  if (stack && !stack->claim(object(), [self] {
        if (HelpManager1* h = self.get()) h->SlideIn();
      }))
    return;
  auto* slide = object().get_component<platform::PanelSlide>();
  if (!slide) slide = &object().add_component<platform::PanelSlide>();
  slide->slide_in();
}

void HelpManager1::SlideOut() {
  if (PanelStack* stack = level_panel_stack(world())) {
    stack->withdraw(object());
    stack->release(object());
  }
  if (auto* slide = object().get_component<platform::PanelSlide>()) slide->slide_out();
}

void HelpManager1::Hide() {
  object().set_active(false);
}

}  // namespace game
