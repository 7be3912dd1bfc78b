// DialogPanelManager: the parts of one speech bubble (three bodies by size, the speaker picture),
// and the making of a bubble for a story line from the left or right bubble template, which both
// story presenters share.
#pragma once

#include "game/state/Records.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace platform {
class GameObject;
class Image;
class Text;
class World;
}  // namespace platform

namespace game {

class DialogPanelManager : public platform::Component {
 public:
  platform::ObjRef chico;    // body of a Small bubble, with its text label
  platform::ObjRef mediano;  // body of a Medium bubble
  platform::ObjRef grande;   // body of a Big bubble
  platform::Ref<platform::Image> icon;
  platform::Ref<platform::Text> texto;  // not used
  // The template this bubble was built from: copies are new instances of it.
  std::string templateName;
  // The frame that holds the bodies and the picture: placement moves it beside the speaker while
  // the bubble itself keeps the presenter's slides.
  platform::ObjRef frame;
  // Who says the line (set when the bubble is made for it).
  Character speaker = Character::Dore;

  // The body for a size of bubble.
  platform::GameObject* Body(DialogType type) const;
};

// Speaker pictures: Dore and Zezad given by the presenter, Dare the right template's own.
struct SpeakerPictures {
  std::string dore;
  std::string verde;  // Zezad
};

inline constexpr float kBubbleScale = 0.8f;

// Copies the right template for a Dare line and the left one otherwise, under `presenter` at local
// (0, 0, 0) and scale 0.8, shown; only the body of the line's size is shown, with the line's text in
// the current interface language; the picture is the speaker's. nullptr (with one error line) when
// the template cannot be copied.
platform::GameObject* MakeBubble(platform::GameObject& presenter, const platform::ObjRef& leftPanel,
                                 const platform::ObjRef& rightPanel, const dlg& line, const SpeakerPictures& pictures);

}  // namespace game
