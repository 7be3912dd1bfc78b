// PaintGesture: the editor's finger (or mouse): where one finger goes down, every place it passes
// while held, and where it lifts. A second finger cancels the stroke, so a two-finger twist never
// paints.
#pragma once

#include "platform/core/Event.h"
#include "platform/input/GestureRecognizer.h"

#include <optional>

namespace game::editor {

class PaintGesture : public platform::GestureRecognizer {
 public:
  platform::Event<platform::Vec2> began;  // the finger went down here
  platform::Event<platform::Vec2> moved;  // it is here now, held
  platform::Event<platform::Vec2> ended;  // it lifted here
  platform::Event<> cancelled;            // a second finger came

 protected:
  void on_down(const Finger& finger) override;
  void on_flush() override;
  void on_up(const Finger& finger) override;
  void on_reset() override;

 private:
  // The one that paints. Any int names a finger: the window's mouse is -1.
  std::optional<int> finger_;
  bool spoiled_ = false;
};

}  // namespace game::editor
