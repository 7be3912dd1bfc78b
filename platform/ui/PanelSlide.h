// The interface animation package: slides a panel in from one side of the screen to its home
// position and back out, optionally overshooting, optionally fading its group. Slides run in real
// time, so they play while the game is paused (time scale 0). The global speed factor and the
// switch for automatic animation are the interface service's (Ui::slides()).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenHandle.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Ui;
class TweenSystem;

enum class SlideSide { Left, Right, Top, Bottom };

// Slide in: from just outside `side` of the screen to home. With an overshoot it first runs
// `overshoot` units past home (in the direction of travel) in (1 − settle_share) of the time, then
// settles back to home in the rest.
// Slide out: from where the panel is to just outside `side`. With an overshoot it first winds up
// `overshoot` units away from the exit in settle_share of the time, then leaves.
// Sliding moves the panel only; it is not shown or hidden unless `hide_when_out` is set. A new
// slide started while one runs replaces it (the replaced slide's completion is not called).
// With automatic animation on, the panel slides itself in each time it is shown (OnEnable; for a
// panel built shown, at its Start).
// With reduced motion (Ui::reduced_motion) a slide in puts the panel at home and fades its group in,
// a slide out fades it out where it stands and then puts it off screen, each in
// SlideSettings::kFadeSeconds; the completion is called as after a slide.
class PanelSlide : public Component {
 public:
  static constexpr float kDefaultDuration = 0.5f;
  static constexpr float kDefaultSettleShare = 0.2f;
  static constexpr Ease kEnterEase = Ease::OutExpo;
  static constexpr Ease kExitEase = Ease::InQuad;
  static constexpr Ease kShortLegEase = Ease::OutQuad;

  SlideSide side = SlideSide::Left;
  float duration = kDefaultDuration;  // seconds for a whole slide at speed factor 1
  float overshoot = 0.0f;             // in the panel's position units (its parent's); 0 = straight
  float settle_share = kDefaultSettleShare;
  bool fade = false;           // fade the panel's group in (0 → 1) or out (1 → 0) over the slide
  bool hide_when_out = false;  // hide the panel once it has slid out

  // Where the panel rests when shown: the anchored position it had at its first slide (or Start),
  // unless set.
  Vec2 home() const;
  void set_home(Vec2 home) { home_ = home; }
  // The anchored position just outside `side` of the screen, for the home rectangle and the
  // current screen size.
  Vec2 off_screen_position() const;

  void slide_in(std::function<void()> done = {});
  void slide_out(std::function<void()> done = {});
  bool is_sliding() const;
  // Stops a running slide where it is.
  void stop();
  // Puts the panel at home, or off screen, at once.
  void snap_in();
  void snap_out();

  void OnEnable() override;
  void Start() override;
  void OnDisable() override { stop(); }

 private:
  struct Leg {
    Vec2 to;
    float seconds;
    Ease ease;
  };
  Ui* ui() const;
  TweenSystem* tweens() const;
  void capture_home();
  float whole_seconds() const;
  // Runs the legs one after another; `done` after the last.
  void run(std::vector<Leg> legs, std::function<void()> done);
  void run_leg(std::shared_ptr<std::vector<Leg>> legs, std::size_t index, std::function<void()> done);
  void start_fade(float from, float to, float seconds);
  bool reduced() const;
  void fade_in_place(bool in, std::function<void()> done);
  Vec2 direction_in() const;

  std::optional<Vec2> home_;
  TweenHandle move_;
  TweenHandle fade_;
  bool started_ = false;
  bool pending_auto_ = false;
};

}  // namespace platform
