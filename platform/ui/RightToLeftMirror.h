// RightToLeftMirror: lays a row of interface elements out the other way round while the interface
// language is written right to left (Arabic): every direct child's anchors, pivot and position
// are mirrored about the middle of this element, and left-aligned texts align right (and back).
#pragma once

#include "platform/core/Component.h"

namespace platform {

class RightToLeftMirror : public Component {
 public:
  void Update() override;

  bool mirrored() const { return mirrored_; }

 private:
  void mirror_children();
  bool mirrored_ = false;
};

}  // namespace platform
