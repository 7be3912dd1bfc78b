// Panel slides of the interface animation package.
#include "platform/ui/PanelSlide.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Moves a panel between its home and a place just past one canvas edge, as a chain of timed legs
// or, under reduced motion, as a fade in place. Both slides record the home, work out the two
// ends, stop what is running, then hand their legs to run(), where each leg starts from the
// completion of the one before. move_ holds the movement tween now in progress and fade_ the
// opacity tween beside it, which is how stop() reaches both. The snaps go straight to an end
// without a tween.
Vec2 anchored(const GameObject& object) {
  const Vec3& p = object.local_position();
  return {p.x, p.y};
}

void set_anchored(GameObject& object, Vec2 p) {
  object.set_local_position({p.x, p.y, object.local_position().z});
}

}  // namespace

Ui* PanelSlide::ui() const {
  return world().find_service<Ui>();
}

TweenSystem* PanelSlide::tweens() const {
  return world().find_service<TweenSystem>();
}

// Only the first call records, so a later call with the panel off screen or mid-slide cannot
// overwrite its home. It has to run before anything here moves the panel.
void PanelSlide::capture_home() {
  if (!home_) home_ = anchored(object());
}

Vec2 PanelSlide::home() const {
  // An element laid out by the screen's shape is at home where its present arrangement puts it.
  if (const auto* layout = object().get_component<OrientationLayout>()) return layout->current().position;
  return home_ ? *home_ : anchored(object());
}

Vec2 PanelSlide::direction_in() const {
  switch (side) {
    case SlideSide::Left:
      return {1.0f, 0.0f};
    case SlideSide::Right:
      return {-1.0f, 0.0f};
    case SlideSide::Top:
      return {0.0f, -1.0f};
    case SlideSide::Bottom:
      return {0.0f, 1.0f};
  }
  return {1.0f, 0.0f};
}

// Moves the home rectangle until it just touches the canvas edge from outside. With a canvas from
// x 0 to 1920, a Left panel whose home spans 100 to 500 moves by 0 - 500 = -500 and spans -400 to
// 0; at a parent scale of 2 that is -250 in local units.
Vec2 PanelSlide::off_screen_position() const {
  const Vec2 at_home = home();
  const Ui* interface = ui();
  const GameObject* parent = object().parent();
  const auto self = interface ? interface->placement(object()) : std::nullopt;
  const auto outer = interface && parent ? interface->placement(*parent) : std::nullopt;
  const auto bounds = interface ? interface->canvas_bounds(object()) : std::nullopt;
  if (!self || !outer || !bounds) {
    // NOTE: outside a canvas there is no screen to leave; slide one reference screen away.
    const Vec2 reference{1920.0f, 1080.0f};
    return at_home - direction_in() * reference;
  }
  // The rectangle at home, in canvas units: the current one moved by the way still to go home.
  const Vec2 parent_scale = outer->scale;
  // The panel may be mid-slide: 30 local units short of home at scale 2 shifts the rectangle by
  // 60.
  const Vec2 shift = (at_home - anchored(object())) * parent_scale;
  const Rect rect = self->canvas_rect();
  const Rect home_rect{rect.min + shift, rect.max + shift};
  Vec2 canvas_move{0.0f};
  switch (side) {
    case SlideSide::Left:
      canvas_move.x = bounds->min.x - home_rect.max.x;
      break;
    case SlideSide::Right:
      canvas_move.x = bounds->max.x - home_rect.min.x;
      break;
    case SlideSide::Top:
      canvas_move.y = bounds->max.y - home_rect.min.y;
      break;
    case SlideSide::Bottom:
      canvas_move.y = bounds->min.y - home_rect.max.y;
      break;
  }
  // An axis scaled to zero gets no move, as it would divide by zero.
  const auto to_local = [](float move, float scale) { return scale != 0.0f ? move / scale : 0.0f; };
  return at_home + Vec2{to_local(canvas_move.x, parent_scale.x), to_local(canvas_move.y, parent_scale.y)};
}

// A higher speed factor shortens the slide: a duration of 0.6 at factor 2 takes 0.3 seconds. A
// negative duration counts as zero.
float PanelSlide::whole_seconds() const {
  const Ui* interface = ui();
  const float speed = interface ? interface->slides().speed_factor : SlideSettings::kDefaultSpeed;
  return std::max(0.0f, duration) / speed;
}

bool PanelSlide::reduced() const {
  const Ui* interface = ui();
  return interface && interface->reduced_motion();
}

// The panel jumps instead of travelling: fading in places it at home first, fading out moves it
// off screen only once the fade has ended.
void PanelSlide::fade_in_place(bool in, std::function<void()> done) {
  stop();
  const float seconds = SlideSettings::kFadeSeconds;
  if (in) set_anchored(object(), home());
  start_fade(in ? 0.0f : 1.0f, in ? 1.0f : 0.0f, seconds);
  // The move's place in the tween list holds the fade's end, so is_sliding() and stop() cover it.
  TweenSystem* t = tweens();
  if (!t) {
    if (!in) set_anchored(object(), off_screen_position());
    if (done) done();
    return;
  }
  // The empty setter makes this tween a plain timer of the fade's length.
  move_ =
      t->value(object(), 0.0f, 1.0f, seconds, [](float) {}).real_time().on_complete([this, in, done = std::move(done)] {
        move_ = {};
        if (!in) {
          set_anchored(object(), off_screen_position());
          // Whoever puts the panel back in place without a slide finds it visible.
          if (CanvasGroup* group = object().get_component<CanvasGroup>()) group->set_alpha(1.0f);
        }
        if (done) done();
      });
}

void PanelSlide::slide_in(std::function<void()> done) {
  capture_home();
  if (reduced()) return fade_in_place(true, std::move(done));
  const Vec2 target = home();
  const Vec2 start = off_screen_position();
  const float seconds = whole_seconds();
  const float share = std::clamp(settle_share, 0.0f, 1.0f);
  stop();
  // The entry begins off screen even when the panel was partly in.
  set_anchored(object(), start);
  std::vector<Leg> legs;
  // The panel runs past home and settles back within the same total: 0.5 seconds at a share of 0.2
  // gives 0.4 in and 0.1 back.
  if (overshoot != 0.0f) {
    legs.push_back({target + direction_in() * overshoot, seconds * (1.0f - share), kEnterEase});
    legs.push_back({target, seconds * share, kShortLegEase});
  } else {
    legs.push_back({target, seconds, kEnterEase});
  }
  if (fade) start_fade(0.0f, 1.0f, seconds);
  run(std::move(legs), std::move(done));
}

void PanelSlide::slide_out(std::function<void()> done) {
  capture_home();
  if (reduced()) {
    return fade_in_place(false, [this, done = std::move(done)] {
      if (hide_when_out) object().set_active(false);
      if (done) done();
    });
  }
  const Vec2 from_home = home();
  const Vec2 exit = off_screen_position();
  const float seconds = whole_seconds();
  const float share = std::clamp(settle_share, 0.0f, 1.0f);
  // No start position is set here, unlike in slide_in(): the first leg sets off from wherever the
  // panel stands.
  stop();
  std::vector<Leg> legs;
  if (overshoot != 0.0f) {
    legs.push_back({from_home + direction_in() * overshoot, seconds * share, kShortLegEase});
    legs.push_back({exit, seconds * (1.0f - share), kExitEase});
  } else {
    legs.push_back({exit, seconds, kExitEase});
  }
  if (fade) start_fade(1.0f, 0.0f, seconds);
  // Hiding comes before done, so a done that shows the panel again is not undone.
  auto finish = [this, done = std::move(done)] {
    if (hide_when_out) object().set_active(false);
    if (done) done();
  };
  run(std::move(legs), std::move(finish));
}

// Without a tween service done still runs, so a caller waiting for the end is not left hanging.
void PanelSlide::run(std::vector<Leg> legs, std::function<void()> done) {
  if (!tweens()) {
    log::error("panel \"{}\": this host has no tween service; the panel jumps to the end of its slide",
               object().name());
    if (!legs.empty()) set_anchored(object(), legs.back().to);
    if (done) done();
    return;
  }
  run_leg(std::make_shared<std::vector<Leg>>(std::move(legs)), 0, std::move(done));
}

// Starts one leg and, on its completion, calls itself with the next index; an index past the last
// leg ends the slide. It uses the tween service unchecked, relying on the test in run().
void PanelSlide::run_leg(std::shared_ptr<std::vector<Leg>> legs, std::size_t index, std::function<void()> done) {
  if (index >= legs->size()) {
    // Cleared before done runs: a slide started by done stores its own handle here, which a later
    // clear would lose.
    move_ = {};
    if (done) done();
    return;
  }
  const Leg& leg = (*legs)[index];
  GameObject& panel = object();
  move_ = tweens()
              ->move_local(panel, Vec3{leg.to.x, leg.to.y, panel.local_position().z}, leg.seconds)
              .ease(leg.ease)
              .real_time()
              .on_complete([this, legs, index, done = std::move(done)]() mutable {
                run_leg(std::move(legs), index + 1, std::move(done));
              });
}

// Sets the starting opacity at once, adding a CanvasGroup where the panel has none, since the fade
// drives that component.
void PanelSlide::start_fade(float from, float to, float seconds) {
  CanvasGroup* group = object().get_component<CanvasGroup>();
  if (!group) group = &object().add_component<CanvasGroup>();
  group->set_alpha(from);
  if (TweenSystem* t = tweens()) fade_ = t->fade(object(), to, seconds).ease(Ease::Linear).real_time();
}

bool PanelSlide::is_sliding() const {
  const TweenSystem* t = tweens();
  return t && t->alive(move_);
}

// Restores neither position nor opacity itself.
void PanelSlide::stop() {
  if (TweenSystem* t = tweens()) {
    t->kill(move_);
    t->kill(fade_);
  }
  move_ = {};
  fade_ = {};
}

void PanelSlide::snap_in() {
  capture_home();
  // Stopped before the position is set, or a running move would write over it at its next step.
  stop();
  set_anchored(object(), home());
}

void PanelSlide::snap_out() {
  capture_home();
  stop();
  set_anchored(object(), off_screen_position());
}

void PanelSlide::OnEnable() {
  const Ui* interface = ui();
  if (!interface || !interface->slides().auto_animate) return;
  // Shown before its first frame: the scene may not have placed the panel yet, so wait for Start.
  if (!started_) {
    pending_auto_ = true;
    return;
  }
  slide_in();
}

// Records the home even when no slide is due, then runs the slide that an earlier OnEnable() put
// off. Later enables slide directly from OnEnable().
void PanelSlide::Start() {
  started_ = true;
  capture_home();
  if (pending_auto_) {
    pending_auto_ = false;
    slide_in();
  }
}

}  // namespace platform
