// RightToLeftMirror: lays a row of interface elements out the other way round while the interface
// language is written right to left (Arabic): every direct child's anchors, pivot and position
// are mirrored about the middle of this element, left-aligned texts align right (and back), and
// pictures that point one way trade places with their partner (a "next" arrow and a "back" one).
// Each child is turned once, whenever it comes: children added after the language changed are
// turned at the next check.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

class RightToLeftMirror : public Component {
 public:
  // Pairs of pictures a child shows one for the other while mirrored.
  std::vector<std::pair<std::string, std::string>> mirrored_pictures;

  // A panel shown after the language changed is mirrored before it is first drawn.
  void OnEnable() override { Update(); }
  void Update() override;

  // The row reads from the right now.
  bool mirrored() const { return mirrored_; }
  // This child stands at its mirrored place now.
  bool mirrors(const GameObject& child) const;

 private:
  void turn(GameObject& child);
  bool mirrored_ = false;
  std::vector<ObjRef> turned_;  // the children standing at their mirrored places
};

}  // namespace platform
