// The key help line (see KeyHelpLine.h).
#include "game/level/KeyHelpLine.h"

#include "game/level/LocalizedLabel.h"
#include "platform/controls/Controls.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/keyboard/Keyboard.h"
#include "platform/text/LineBreak.h"
#include "platform/text/Localization.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

#include <array>
#include <vector>

namespace game {

namespace {

using platform::Action;

// The moves in the order the game's own line names them (Q E Z C).
constexpr std::array<Action, 4> kMoves{Action::MoveLeft, Action::MoveUp, Action::MoveDown, Action::MoveRight};
constexpr std::array<Action, 6> kNamed{Action::Undo, Action::Redo, Action::Restart,
                                       Action::Hint, Action::Next, Action::Back};

constexpr std::string_view kSeparator = " \u00b7 ";
// About as many characters as the label holds at its size (an ideograph counts as two); the
// label-fit test measures the longest line in every language.
constexpr int kLineWidth = 128;

std::string translated(const platform::Localization* text, std::string_view term) {
  return text ? text->translate(term) : std::string(term);
}

}  // namespace

std::string KeyHelpLine::line_of(const platform::Controls& controls, const platform::Localization* text) {
  std::vector<std::string> entries;
  std::string moves;
  for (Action a : kMoves)
    if (!controls.keys(a).empty()) moves += (moves.empty() ? "" : " ") + controls.keys(a).front();
  if (!moves.empty()) entries.push_back(moves + ": " + translated(text, kMoveTerm));
  for (Action a : kNamed)
    if (!controls.keys(a).empty())
      entries.push_back(controls.keys(a).front() + ": " + translated(text, platform::action_term(a)));
  // Long key names would run the line past its label: the last entries give way first.
  const auto joined = [&entries] {
    std::string line;
    for (const std::string& e : entries) line += (line.empty() ? std::string() : std::string(kSeparator)) + e;
    return line;
  };
  std::string line = joined();
  while (entries.size() > 1 && platform::text_columns(line) > kLineWidth) {
    entries.pop_back();
    line = joined();
  }
  return line;
}

void KeyHelpLine::Update() {
  auto* label = object().get_component<platform::Text>();
  const auto* ui = world().find_service<platform::Ui>();
  if (!label || !ui) return;
  label->set_enabled(world().find_service<platform::Keyboard>() != nullptr &&
                     !platform::is_portrait(ui->screen_size()));
  const auto* controls = world().find_service<platform::Controls>();
  const auto* text = world().find_service<platform::Localization>();
  auto* localized = object().get_component<LocalizedLabel>();
  const bool own = controls && !controls->is_default();
  if (!own) {
    if (ownLine_ && localized) {
      localized->set_enabled(true);
      localized->Refresh();
    }
    ownLine_ = false;
    return;
  }
  const std::string language = text ? text->language() : std::string();
  if (ownLine_ && controls->revision() == shownRevision_ && language == shownLanguage_) return;
  if (localized) localized->set_enabled(false);
  label->set_text(line_of(*controls, text));
  ownLine_ = true;
  shownRevision_ = controls->revision();
  shownLanguage_ = language;
}

}  // namespace game
