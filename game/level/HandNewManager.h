// The hint hand's manager on the object tagged "Hand": points the hand at the next step of the
// level's solution while hint mode is on, and puts the first two levels in hint mode by itself.
//
// The hand is a 3D pointer, the child `hand` of this manager's object. This object is the hand's
// parent: at start it is turned and placed beside the board so that the table of local positions
// (Left (6.75, 10, 11.6), Right (6.75, 10, 8.5), Up (8.3, 10, 10.1), Down (5.2, 10, 10.1)) puts the
// hand a little off a point beside the board in the step's direction, pointing along the screen
// diagonal of that step.
#pragma once

#include "game/state/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace game {

struct Level;

class HandNewManager : public platform::Component {
 public:
  static constexpr float kDefaultDelay = 3.0f;
  static constexpr double kFirstLevelsHandSeconds = 3.0;  // levels 0 and 1 show the hand this late
  static constexpr int kHintModeLevels = 2;               // levels 0 and 1 start in hint mode

  // The table, in the parent's space: the hand's yaw and local position for each step direction.
  struct Pose {
    float yaw;
    platform::Vec3 position;
  };
  static constexpr Pose kLeft{90.0f, {6.75f, 10.0f, 11.6f}};
  static constexpr Pose kRight{270.0f, {6.75f, 10.0f, 8.5f}};
  static constexpr Pose kUp{180.0f, {8.3f, 10.0f, 10.1f}};
  static constexpr Pose kDown{0.0f, {5.2f, 10.0f, 10.1f}};
  // The point the four table positions lie around, in the parent's space.
  static constexpr platform::Vec3 kTableCentre{6.75f, 10.0f, 10.05f};

  // The parent's placement. Its yaw makes the table's +z the board's −x (so the Left position lies
  // towards −x) and its +x the board's +z; its scale brings the table's 1.55 units of offset to about
  // one slot; the table's centre comes to rest beside the board's right-hand screen corner (above
  // the middle of the board on a screen that is not wide).
  static constexpr float kParentYaw = -90.0f;
  static constexpr float kParentScale = 0.6f;
  static constexpr float kHandHeight = 1.4f;         // above the ground floor
  static constexpr float kBesideBoardMargin = 0.4f;  // beyond the board's circle
  // Screens at least this much wider than tall have the hand beside the board; others over it.
  static constexpr float kWideAspect = 1.25f;

  platform::ObjRef hand;        // the hand's own object, shown and hidden by this manager
  float delay = kDefaultDelay;  // seconds of hint mode before the per-frame rule shows the hand
  // The levels that start in hint mode: the first `hintModeLevels` of the catalogue by their place,
  // and a level its host marks as a tutorial. A host playing level files of its own sets the first
  // to 0 and marks the files that say they are tutorials.
  int hintModeLevels = kHintModeLevels;
  bool tutorialLevel = false;

  void Awake() override;
  // Sets currentHintID to 0, places the parent beside the board, and on levels 0 and 1 (or a level
  // marked as a tutorial) turns hint mode on without spending a hint and shows the hand 3 seconds
  // later.
  void Start() override;
  void Update() override;

  // Points the hand at step currentHintID, or hides it when hint mode is off or the solution is done.
  void MoveHand();
  // The hint from here: points the hand at `dir`, outside hint mode, until StopPointing (the next
  // move, undo or restart) or the meeting.
  void PointFromHere(MoveDir dir);
  void StopPointing();
  bool PointsFromHere() const { return fromHere_; }
  // A swipe the hint refused (the operation "SwipeRefused", sent by the swipe component): the
  // shown hand beats twice, so the player looks at the way it points (with reduced motion it
  // stands larger for that time instead).
  void Pulse();
  static constexpr float kPulseScale = 1.35f;
  static constexpr float kPulseSeconds = 0.12f;  // each half beat
  static constexpr int kPulseHalfBeats = 4;

  // The table row for a direction; nullptr for None (the hand stays as it is).
  static const Pose* PoseFor(MoveDir dir);
  // Places this object beside the board of `level` (see the class comment).
  void PlaceBeside(const Level& level);
  // Whether the hand is shown, and the direction it last pointed in (None before the first).
  bool IsShown() const;
  MoveDir Direction() const { return direction_; }

 private:
  void ShowHand(bool shown);
  void Point(MoveDir dir);

  MoveDir direction_ = MoveDir::None;
  bool fromHere_ = false;
};

}  // namespace game
