// BubblePlacement: puts each story bubble beside the character who says its line, inside the
// screen's free rectangle (clear of the bars and the banner strip), covering neither character nor
// another bubble. It sits on the presenter and moves each bubble's frame; the presenter's own
// slides (the newest rising into place, older ones rising as they age) still play on top. A bubble
// keeps its place while that place stays clear, so bubbles do not wander; it finds a new one when a
// character walks under it.
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <optional>
#include <vector>

namespace platform {
class GameObject;
}

namespace game {

// Where a bubble of `size` (pixels) goes: beside `speaker` (its screen rectangle; none for a line
// said by no character on the board), inside `area`, touching none of `taken` if it can (else the
// least). Bubbles whose picture is on their left (`pictureLeft`) prefer the speaker's right, so the
// picture faces the speaker, and the other way round. Returns the bubble's rectangle.
platform::Rect place_bubble(platform::Vec2 size, const std::optional<platform::Rect>& speaker, bool pictureLeft,
                            const platform::Rect& area, const std::vector<platform::Rect>& taken, float gap);

class BubblePlacement : public platform::Component {
 public:
  // The room left between a bubble and what it keeps clear of, as a share of the screen's shorter
  // side.
  static constexpr float kGapShare = 0.012f;

  void Update() override;

 private:
  // The bubbles on screen, oldest first (the older keep their places; newer ones go around them).
  std::vector<platform::GameObject*> Bubbles() const;
  platform::Vec2 RestingPlace(const platform::GameObject& bubble) const;
};

}  // namespace game
