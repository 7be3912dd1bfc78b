// BoardFraming: frames the board inside the screen's free rectangle (what the interface's bars and
// banner strips leave, Ui::free_rect) on every screen shape. It sits on the main camera, which
// stays where the level puts it, looking at its rig; the framing picks the field of view that fits
// the board's box by width and by height, and shifts the lens so the box is centred in the free
// rectangle. The screen-shape table's field of view gives way to the fit; a level's own field of
// view that is wider than the fit is kept: a level may ask to be seen from further, never from
// nearer than fits. The same box, projected, is what the layout read-out reports as the board's
// bounds.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <optional>
#include <vector>

namespace platform {
class Camera;
}

namespace game {

struct Level;

// Room kept above a tile for a character standing on it, and the depth of a tile's block below
// its walking surface.
inline constexpr float kFramedCharacterHeight = 1.2f;
inline constexpr float kFramedTileDepth = 0.5f;

// The points the framing fits: the corners of every tile's block (one unit across,
// kFramedTileDepth deep) and of the room above it where a character stands.
std::vector<platform::Vec3> framed_board_points(const Level& level);
// The same into `out` (cleared first), for the framing that runs every frame.
void framed_board_points(const Level& level, std::vector<platform::Vec3>& out);
// The corners of a character's box from its position (its feet): what the layout read-out checks.
std::vector<platform::Vec3> character_points(platform::Vec3 feet);

// The screen rectangle (pixels, origin bottom-left) that holds the points as `camera` draws them;
// nothing for no points or when one lies behind the camera.
std::optional<platform::Rect> projected_bounds(const platform::Camera& camera,
                                               const std::vector<platform::Vec3>& points);

// The field of view and lens shift that put the points as large as they fit, centred, inside
// `target` (pixels) for `camera` where it stands now. The field of view stays within the limits and
// is at least `widest` (a wider view shows them smaller, still centred).
struct Framing {
  float fieldOfView = 0.0f;
  platform::Vec2 lensShift{0.0f};
};
std::optional<Framing> frame_points(const platform::Camera& camera, const std::vector<platform::Vec3>& points,
                                    const platform::Rect& target, float widest = 0.0f);

class BoardFraming : public platform::Component {
 public:
  static constexpr float kMinFieldOfView = 4.0f;
  static constexpr float kMaxFieldOfView = 60.0f;
  // Kept clear around the board, as a share of the free rectangle's smaller side.
  static constexpr float kMarginShare = 0.04f;

  // Frames the current level's board for the screen as it is now (the camera pose of this frame).
  // Every frame while the rig is at rest: a screen that changes shape, or a level view that set
  // another field of view, is framed again at once; a twist of the rig keeps the framing it had.
  void Update() override;
  void frame();

 private:
  std::vector<platform::Vec3> points_;  // reused: framing a board at rest allocates nothing
};

}  // namespace game
