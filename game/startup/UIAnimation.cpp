// Interface slides (see UIAnimation.h).
#include "game/startup/UIAnimation.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace game {

namespace {

float sign_of(float v) {
  return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

platform::TweenSystem* UIAnimation::tweens() const {
  return world().find_service<platform::TweenSystem>();
}

platform::Vec2 UIAnimation::position() const {
  const platform::Vec3& p = object().local_position();
  return {p.x, p.y};
}

void UIAnimation::set_position(platform::Vec2 p) {
  object().set_local_position({p.x, p.y, object().local_position().z});
}

platform::Vec2 UIAnimation::overshoot_offset() const {
  const platform::Vec2 way = MoveInPosition - MoveOutPosition;
  return {Shake * sign_of(way.x), Shake * sign_of(way.y)};
}

void UIAnimation::Start() {
  place_once();
}

void UIAnimation::place_once() {
  if (placed_) return;
  placed_ = true;
  if (moveFrom == MoveFrom::UpperScreenEdge) {
    MoveInPosition = position();
    set_position(MoveOutPosition);
  } else {
    // Left to right: the element waits on the mirror of its exit, so it comes in from the side
    // opposite to the one it leaves by.
    set_position(-MoveOutPosition);
  }
}

void UIAnimation::stop_moves() {
  // A new move replaces the running one; the old chain must not start its second leg later.
  if (platform::TweenSystem* t = tweens()) {
    t->kill(first_);
    t->kill(second_);
    t->kill(fade_);
  }
  first_ = {};
  second_ = {};
  fade_ = {};
}

platform::TweenHandle UIAnimation::leg(platform::Vec2 to, float seconds, bool real, std::function<void()> next) {
  platform::TweenSystem* t = tweens();
  if (!t) {
    platform::log::error(
        "interface element \"{}\": this host has no tween service; the element jumps to the end of "
        "its move",
        object().name());
    set_position(to);
    if (next) next();
    return {};
  }
  platform::GameObject& element = object();
  platform::TweenHandle h =
      t->move_local(element, {to.x, to.y, element.local_position().z}, std::max(0.0f, seconds)).real_time(real);
  if (next) h.on_complete(std::move(next));
  return h;
}

void UIAnimation::fade_to(float from, float to) {
  auto* picture = object().get_component<platform::Graphic>();
  platform::TweenSystem* t = tweens();
  if (!picture || !t) return;
  picture->set_alpha(from);
  platform::Graphic* target = picture;
  fade_ =
      t->value(object(), from, to, std::max(0.0f, TimeSpeed) * kFadeShare, [target](float a) { target->set_alpha(a); })
          .ease(platform::Ease::Linear)
          .real_time();
}

void UIAnimation::play_sound(const std::shared_ptr<const platform::AudioClip>& clip) {
  if (!clip) return;
  auto* source = object().get_component<platform::AudioSource>();
  if (!source) source = &object().add_component<platform::AudioSource>();
  source->play_one_shot(clip, kSoundVolume);
}

void UIAnimation::MoveIn() {
  place_once();
  stop_moves();
  if (moveFrom == MoveFrom::UpperScreenEdge) set_position(MoveOutPosition);
  const float share = std::clamp(SmashTimePercent, 0.0f, 1.0f);
  if (moveType == MoveType::InBack) {
    const platform::Vec2 past = MoveInPosition + overshoot_offset();
    const platform::Vec2 home = MoveInPosition;
    const float settle = TimeSpeed * share;
    first_ =
        leg(past, TimeSpeed * (1.0f - share), true, [this, home, settle] { second_ = leg(home, settle, false, {}); });
  } else {
    first_ = leg(MoveInPosition, TimeSpeed, true, {});
  }
  if (Fade) fade_to(0.0f, 1.0f);
  play_sound(MoveInBegin);
}

void UIAnimation::MoveOut() {
  place_once();
  stop_moves();
  const float share = std::clamp(SmashTimePercent, 0.0f, 1.0f);
  if (moveType == MoveType::InBack) {
    const platform::Vec2 windUp = MoveInPosition + overshoot_offset();
    const platform::Vec2 exit = MoveOutPosition;
    const float away = TimeSpeed * (1.0f - share);
    first_ = leg(windUp, TimeSpeed * share, true, [this, exit, away] { second_ = leg(exit, away, false, {}); });
  } else {
    first_ = leg(MoveOutPosition, TimeSpeed, true, {});
  }
  if (Fade) {
    auto* picture = object().get_component<platform::Graphic>();
    fade_to(picture ? picture->alpha() : 1.0f, 0.0f);
  }
  play_sound(MoveOutBegin);
}

}  // namespace game
