// Interface slides (see UIAnimation.h).
#include "game/startup/UIAnimation.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiTweens.h"

#include <algorithm>

namespace game {

using platform::Vec2;

namespace {

// Moves an interface element on and off screen by tweening its anchored position. MoveIn and
// MoveOut first make sure Place has run and take the current layout's positions, then either fade
// in place under reduced motion or call StartMove. A move has one leg in first_, or two, the
// second started into second_ when the first completes. StopMove cancels both before a new move,
// while the picture's own fade runs separately in fade_.
Vec2 anchored(const platform::GameObject& object) {
  return {object.local_position().x, object.local_position().y};
}

void set_anchored(platform::GameObject& object, Vec2 p) {
  object.set_local_position({p.x, p.y, object.local_position().z});
}

float sign_of(float v) {
  return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

// Runs again before each move, so a change of arrangement between moves gives new end points. An
// arrangement without an `out` position leaves MoveOutPosition as it was.
void UIAnimation::FollowLayout() {
  const auto* layout = object().get_component<platform::OrientationLayout>();
  if (!layout) return;
  MoveInPosition = layout->current().position;
  if (layout->current().out) MoveOutPosition = *layout->current().out;
}

void UIAnimation::Place() {
  if (placed_) return;
  placed_ = true;
  if (moveFrom == MoveFrom::UpperScreenEdge) {
    // Must be read before the element is moved away below, so the element has to stand at its
    // on-screen place when Place first runs.
    MoveInPosition = anchored(object());
    FollowLayout();
    set_anchored(object(), MoveOutPosition);
  } else {
    set_anchored(object(), -MoveOutPosition);
  }
}

// Points away from the exit: with in (0, 200), out (0, 600) and Shake 0.7 the result is (0, -0.7),
// so an entry from above passes its place by 0.7 and then settles.
Vec2 UIAnimation::Offset() const {
  const Vec2 way = MoveInPosition - MoveOutPosition;
  return {Shake * sign_of(way.x), Shake * sign_of(way.y)};
}

bool UIAnimation::IsMoving() const {
  const auto* tweens = world().find_service<platform::TweenSystem>();
  return tweens && (tweens->alive(first_) || tweens->alive(second_));
}

bool UIAnimation::Reduced() const {
  const auto* ui = world().find_service<platform::Ui>();
  return ui && ui->reduced_motion();
}

// The fade is kept in first_, so StopMove cancels it and IsMoving reports it like a slide. Fading
// out, the element moves away only on completion; moving it earlier would take the fade off
// screen.
void UIAnimation::FadeInPlace(bool in) {
  StopMove();
  auto* tweens = world().find_service<platform::TweenSystem>();
  auto* group = object().get_component<platform::CanvasGroup>();
  if (!group) group = &object().add_component<platform::CanvasGroup>();
  if (in) set_anchored(object(), MoveInPosition);
  if (!tweens) {
    if (!in) set_anchored(object(), MoveOutPosition);
    group->set_alpha(1.0f);
    return;
  }
  group->set_alpha(in ? 0.0f : 1.0f);
  const float seconds = platform::SlideSettings::kFadeSeconds;
  first_ = tweens->fade(object(), in ? 1.0f : 0.0f, seconds).ease(platform::Ease::Linear).real_time();
  if (in) return;
  first_.on_complete([this] {
    set_anchored(object(), MoveOutPosition);
    // Whoever puts the element back in place without a move finds it visible.
    if (auto* g = object().get_component<platform::CanvasGroup>()) g->set_alpha(1.0f);
  });
}

// An UpperScreenEdge element always restarts from MoveOutPosition. A LeftToRight one starts from
// where it stands: the mirrored place the first time, the exit place after a completed MoveOut.
void UIAnimation::MoveIn() {
  Place();
  FollowLayout();
  if (Reduced()) {
    if (moveFrom == MoveFrom::UpperScreenEdge) set_anchored(object(), MoveOutPosition);
    FadeInPlace(true);
    PlaySound(MoveInBegin);
    return;
  }
  if (moveFrom == MoveFrom::UpperScreenEdge) set_anchored(object(), MoveOutPosition);
  // Clamped so that neither leg gets a negative time. With TimeSpeed 0.5 and a share of 0.2, the
  // approach takes 0.4 seconds and the settling 0.1; MoveOut uses the same share for its first
  // leg.
  const float share = std::clamp(SmashTimePercent, 0.0f, 1.0f);
  if (moveType == MoveType::InBack) {
    StartMove(MoveInPosition + Offset(), TimeSpeed * (1.0f - share), MoveInPosition, TimeSpeed * share, true);
  } else {
    StartMove(MoveInPosition, TimeSpeed, std::nullopt, 0.0f, false);
  }
  if (Fade) {
    if (auto* picture = object().get_component<platform::Image>()) picture->set_alpha(0.0f);
    FadeTo(1.0f);
  }
  PlaySound(MoveInBegin);
}

void UIAnimation::MoveOut() {
  Place();
  FollowLayout();
  if (Reduced()) {
    FadeInPlace(false);
    PlaySound(MoveOutBegin);
    return;
  }
  const float share = std::clamp(SmashTimePercent, 0.0f, 1.0f);
  if (moveType == MoveType::InBack) {
    // A short wind-up away from the exit, then out.
    StartMove(MoveInPosition + Offset(), TimeSpeed * share, MoveOutPosition, TimeSpeed * (1.0f - share), false);
  } else {
    StartMove(MoveOutPosition, TimeSpeed, std::nullopt, 0.0f, false);
  }
  if (Fade) FadeTo(0.0f);
  PlaySound(MoveOutBegin);
}

void UIAnimation::SnapIn() {
  Place();
  FollowLayout();
  StopMove();
  set_anchored(object(), MoveInPosition);
}

void UIAnimation::StartMove(Vec2 first, float firstSeconds, std::optional<Vec2> second, float secondSeconds,
                            bool settleInGameTime) {
  auto* tweens = world().find_service<platform::TweenSystem>();
  auto* rect = object().get_component<platform::RectTransform>();
  // The fallback lands on the last target, so an overshooting move does not end at its overshoot
  // point.
  if (!tweens || !rect) {
    platform::log::error("interface animation on \"{}\": no {}; the element jumps to the end of its move",
                         object().name(), tweens ? "rectangle" : "tween service");
    set_anchored(object(), second ? *second : first);
    return;
  }
  // NOTE: a move started while another runs takes over from it: the older one's legs stop, so its
  // pending settle leg can never pull the element back afterwards.
  StopMove();
  first_ = platform::move_anchored(*tweens, *rect, first, firstSeconds).real_time();
  if (!second) return;
  // Copied because the callback runs after this call has returned, when the parameter `second` is
  // gone.
  const Vec2 to = *second;
  first_.on_complete([this, to, secondSeconds, settleInGameTime] {
    auto* t = world().find_service<platform::TweenSystem>();
    auto* r = object().get_component<platform::RectTransform>();
    if (!t || !r) return;
    second_ = platform::move_anchored(*t, *r, to, secondSeconds).real_time(!settleInGameTime);
  });
}

void UIAnimation::StopMove() {
  if (auto* tweens = world().find_service<platform::TweenSystem>()) {
    tweens->kill(first_);
    tweens->kill(second_);
  }
  first_ = {};
  second_ = {};
}

// Starts from the picture's present opacity, so a reversed fade carries on from where the old one
// stopped. With TimeSpeed 0.4 it lasts 0.1 seconds.
void UIAnimation::FadeTo(float to) {
  auto* tweens = world().find_service<platform::TweenSystem>();
  auto* picture = object().get_component<platform::Image>();
  if (!tweens || !picture) return;
  tweens->kill(fade_);
  // Real time like the slide, so a panel shown over a paused game becomes visible.
  fade_ =
      platform::fade_graphic(*tweens, *picture, to, TimeSpeed * kFadeShare).ease(platform::Ease::Linear).real_time();
}

// An absent clip returns before the lookup, so silent elements are not given an audio source.
void UIAnimation::PlaySound(const std::optional<std::string>& clip) {
  if (!clip) return;
  auto* source = object().get_component<platform::AudioSource>();
  if (!source) source = &object().add_component<platform::AudioSource>();
  source->set_volume(1.0f);
  source->play_one_shot(*clip);
}

}  // namespace game
