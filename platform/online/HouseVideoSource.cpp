// In-house rewarded clips with a countdown.
#include "platform/online/HouseVideoSource.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>

namespace platform {

// Plays one in-house clip at a time as a countdown in real seconds and tells the caller how it
// ended. A load starts a wait that step() runs down before looking for a clip. Once a clip plays,
// the clock, skip() and close() only record a pending end, and step() hands that to finish(),
// where handlers are called. A show refused because a clip is already playing is answered at once
// instead.
std::string_view video_result_name(VideoResult result) {
  switch (result) {
    case VideoResult::Finished:
      return "finished";
    case VideoResult::Skipped:
      return "skipped";
    case VideoResult::Failed:
      break;
  }
  return "failed";
}

HouseVideoSource::HouseVideoSource(World& world, HouseVideoOptions options)
    : options_(std::move(options)), initialised_(!options_.needs_initialise) {
  World* w = &world;
  // The callback keeps pointers to this source and to the world, so both must stay alive and in
  // place while the Input stage runs.
  world.add_stage(FrameStage::Input, [this, w] { step(w->clock().real_delta()); });
}

void HouseVideoSource::initialise(std::string_view game_id) {
  game_id_ = std::string(game_id);
  initialised_ = true;
}

void HouseVideoSource::load(std::string_view unit, std::vector<std::string> keywords) {
  unit_ = std::string(unit);
  keywords_ = std::move(keywords);
  if (!initialised_) {
    log::warning("videos: {} was asked to load before it was initialised; nothing loads", options_.name);
    return;
  }
  // Loading again during the wait restarts it in full; a clip that is ready or playing is left
  // alone.
  if (!ready_ && !playing_) loading_left_ = options_.load_seconds;
}

double HouseVideoSource::seconds_left() const {
  return playing_ ? std::max(0.0, playing_->seconds - played_) : 0.0;
}

bool HouseVideoSource::can_skip() const {
  return playing_ && options_.skippable_after >= 0.0 && played_ >= options_.skippable_after;
}

void HouseVideoSource::show(ResultHandler done) {
  if (playing_) {
    log::warning("videos: {} is already playing; the second show is refused", options_.name);
    if (done) done(VideoResult::Failed);
    return;
  }
  done_ = std::move(done);
  std::optional<HouseClip> clip = ready_ && options_.find_clip ? options_.find_clip() : std::nullopt;
  ready_ = false;
  if (!clip || clip->seconds <= 0.0) {
    log::warning("videos: {} has no clip to play; the video failed", options_.name);
    pending_end_ = VideoResult::Failed;  // told at the next step, as a real failure would be
    return;
  }
  playing_ = std::move(clip);
  played_ = 0.0;
}

void HouseVideoSource::skip() {
  if (can_skip()) pending_end_ = VideoResult::Skipped;
}

void HouseVideoSource::close() {
  if (playing_) pending_end_ = VideoResult::Skipped;
}

void HouseVideoSource::step(double dt) {
  if (loading_left_) {
    *loading_left_ -= dt;
    if (*loading_left_ <= 0.0) {
      loading_left_.reset();
      const bool found = options_.find_clip && options_.find_clip().has_value();
      ready_ = found;
      if (!found) log::warning("videos: {} found no clip to load; it stays not ready", options_.name);
    }
  }
  // A pending end stops the clock, so a skip made before this step is not turned into Finished,
  // even on the clip's last frame.
  if (playing_ && !pending_end_) {
    played_ += dt;
    if (played_ + kTimeEpsilon >= playing_->seconds) pending_end_ = VideoResult::Finished;
  }
  if (pending_end_) finish(*pending_end_);
}

// State is cleared and done_ moved out before any handler runs, so a handler may call show() again
// without its new clip or callback being wiped. The reward comes before the result.
void HouseVideoSource::finish(VideoResult result) {
  pending_end_.reset();
  playing_.reset();
  played_ = 0.0;
  if (options_.reload_after_show) loading_left_ = options_.load_seconds;
  ResultHandler done = std::move(done_);
  done_ = nullptr;
  if (result == VideoResult::Finished && on_reward_) {
    RewardHandler reward = on_reward_;  // the handler may replace itself
    reward();
  }
  if (done) done(result);
}

}  // namespace platform
