// NewDialogManager: the story presenter that shows one bubble at a time, moved in by the bubble's
// own animation. A Step line comes when the move count equals its counter; a tap takes the bubble
// away and brings a Delay line at once.
#pragma once

#include "game/dialogs/DialogPanelManager.h"
#include "game/state/Records.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace game {

class NewDialogManager : public platform::Component {
 public:
  static constexpr double kFirstLineSeconds = 0.1;

  std::vector<dlg> dialogs;
  platform::ObjRef leftPanel;
  platform::ObjRef rightPanel;
  platform::ObjRef dialog1;  // not used
  platform::ObjRef dialog2;  // not used
  std::string verde;
  std::string dore;
  int index = 0;
  platform::ObjRef _panel;  // the bubble on screen

  void Awake() override;
  void Start() override;
  void Update() override;

  void ShowDialog();

 private:
  void Close();
  void RemovePanel();

  bool closed_ = false;
  bool firstShown_ = false;  // the first line comes by its delayed call, whatever its kind
};

}  // namespace game
