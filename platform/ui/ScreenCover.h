// ScreenCover: marks an interface element as covering part of the screen, so the scene behind the
// interface keeps clear of it. An element on a screen edge (a bar, the strip its banners show in)
// takes the whole strip from that edge to its far side away from the scene; one on no edge (a
// speech bubble) covers only its own rectangle, which placement code asks for.
#pragma once

#include "platform/core/Component.h"

namespace platform {

enum class ScreenEdge { None, Top, Bottom, Left, Right };

class ScreenCover : public Component {
 public:
  ScreenEdge edge = ScreenEdge::None;
};

}  // namespace platform
