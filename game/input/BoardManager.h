// BoardManager: a two-finger twist turns the camera pivot about its vertical axis; when the
// fingers lift, the pivot springs back to no rotation over one second. With reduced motion there
// is no spring: the view dips to dark for a moment and comes back straight.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Subscription.h"

namespace platform {
class TransformGesture;
}

namespace game {

class BoardManager : public platform::Component {
 public:
  static constexpr float kReturnSeconds = 1.0f;
  static constexpr float kDipSeconds = 0.15f;  // the reduced-motion return, dark and back
  static constexpr float kDipDarkness = 0.6f;

  platform::ObjRef camPivot;                          // set in the scene
  platform::Ref<platform::TransformGesture> gesture;  // the recognizer on this object, taken when enabled

  void OnEnable() override;
  void OnDisable() override;
  void transformedHandler();
  void completedHandler();

 private:
  // The reduced-motion return: a dark veil over the screen fades in, the view turns back at once,
  // and the veil fades away.
  void dip_back(platform::GameObject& pivot);

  platform::Subscription transformed_;
  platform::Subscription completed_;
  platform::ObjRef veil_;
};

// BoardManager1: drags and twists turn its own object freely, in proportion to the screen size.
class BoardManager1 : public platform::Component {
 public:
  static constexpr float kDegreesPerScreen = 200.0f;

  platform::Ref<platform::TransformGesture> gesture;              // pinned recognizer; not used here
  platform::Ref<platform::TransformGesture> ManipulationGesture;  // set in the scene
  platform::ObjRef tilesManager;                                  // the board root, found when started

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void manipulationTransformedHandler();

 private:
  platform::Subscription transformed_;
};

}  // namespace game
