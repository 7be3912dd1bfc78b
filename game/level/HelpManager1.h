// HelpManager1: the tutorial help panel. A list of help entries (for any number of levels) says at
// which move count of which level the panel slides in; the entries of the current level show one
// after another as the move count rises. On a level already completed the panel stays hidden.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace platform {
class Text;
}

namespace game {

class HandNewManager;

// One help entry.
struct hlp {
  std::string level;  // the name of the level it belongs to
  std::string text;   // its wording, a localization term
  int step = 0;       // the move count at which it shows
  bool hint = false;  // shown at the level's start, it also switches hint mode on
};

class HelpManager1 : public platform::Component {
 public:
  platform::Ref<HandNewManager> hand;
  platform::Ref<platform::Text> label;  // the panel's text, looked up at start
  std::vector<hlp> helps;
  int steps = 0;           // the move count last handled
  std::vector<int> index;  // positions in `helps` of the current level's entries, in list order

  void Start() override;
  void Update() override;

  void FindIndex();
  void ShowHelp(int helpId);

  // The entry last shown, or -1.
  int shownHelp() const { return shown_; }

 private:
  void SlideIn();
  void SlideOut();
  // The tutorial steps aside (fully transparent) while the game is paused: the pause, hint and
  // menu panels then cover the board alone. In a level scene the panel stack does this for every
  // banner under any open panel.
  void StepAsideWhilePaused();
  void Hide();

  int shown_ = -1;
};

}  // namespace game
