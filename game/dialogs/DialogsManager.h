// DialogsManager: the story presenter that stacks bubbles. Each new line slides in at the resting
// place and pushes the one before it up by `margin` (at three quarters opacity) and the one before
// that out (fading away). While a line is shown the characters wait; a tap (or Enter, Space, A) moves a Delay line on.
#pragma once

#include "game/dialogs/DialogPanelManager.h"
#include "game/state/Records.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <vector>

namespace game {

class DialogsManager : public platform::Component {
 public:
  static constexpr int kDefaultInitPos = 30;
  static constexpr int kDefaultMargin = 70;
  static constexpr float kDefaultTimer = 30.0f;
  static constexpr float kDefaultNextDialogDelay = 0.5f;
  static constexpr float kTapLockSeconds = 1.0f;  // after a tap, the next one counts this much later
  static constexpr double kFirstLineSeconds = 0.1;
  // How soon a line due while the panel is hidden looks again.
  static constexpr double kHiddenRetrySeconds = 0.25;
  static constexpr double kCloseSeconds = 8.0;  // after the last line, the presenter goes this late
  static constexpr float kSlideShare = 0.1f;    // each frame a bubble goes this share of its way
  static constexpr float kArrivedUnits = 1.0f;
  static constexpr float kOlderOpacity = 0.75f;
  static constexpr float kSlideSpeedFactor = 4.0f;

  std::vector<dlg> dialogs;
  platform::ObjRef leftPanel;   // template for Dore and Zezad
  platform::ObjRef rightPanel;  // template for Dare
  platform::ObjRef dialog1;     // the newest bubble
  platform::ObjRef dialog2;
  platform::ObjRef dialog3;  // fading out
  std::string verde;         // Zezad's picture
  std::string dore;          // Dore's picture
  int index = 0;
  dlg currentDialog;  // not used
  int initPos = kDefaultInitPos;
  int margin = kDefaultMargin;
  float timer = kDefaultTimer;
  float _timer = 0.0f;
  float nextDialogDelay = kDefaultNextDialogDelay;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowDialog();
  void ShowNextDialog();

  // Shown bubbles, newest first (for read-outs): the ones still alive and shown.
  std::vector<platform::GameObject*> ShownBubbles() const;
  // Where a bubble comes to rest in the presenter: the newest at (0, 0), each older one `margin`
  // higher.
  platform::Vec2 RestingPlace(const platform::GameObject& bubble) const;

 private:
  platform::Routine Slide();
  void Close();
  void DestroyBubble(platform::ObjRef& bubble);

  platform::RoutineId slide_;
  bool closed_ = false;
};

}  // namespace game
