// The desktop's rewarded videos: in-house clips of the game (the intro video, a level's solution
// replayed) played with a countdown. Readiness, playback and outcomes follow the real time clock.
#pragma once

#include "platform/online/RewardedVideo.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class World;

struct HouseClip {
  std::string name;      // what a panel shows, e.g. "video/intro" or "solution/Level1-3"
  double seconds = 0.0;  // how long it plays
};

struct HouseVideoOptions {
  std::string name;
  // What there is to play; nothing when no clip is available (the source is then not ready, and
  // a show fails). Asked when loading and again when the video starts.
  std::function<std::optional<HouseClip>()> find_clip;
  // Seconds of real time from load() until the clip is ready.
  double load_seconds = 0.5;
  // A player may end the clip early after this many seconds (negative: only close it).
  double skippable_after = -1.0;
  // Ready again by itself after a show (a placement) rather than only after another load().
  bool reload_after_show = false;
  // Must be initialised with a game id before it loads.
  bool needs_initialise = false;
};

class HouseVideoSource : public RewardedVideoSource {
 public:
  // Ticks in the world's Input stage; the world must outlive the source's use.
  HouseVideoSource(World& world, HouseVideoOptions options);

  std::string_view name() const override { return options_.name; }
  bool initialised() const override { return initialised_; }
  void initialise(std::string_view game_id) override;
  void load(std::string_view unit, std::vector<std::string> keywords) override;
  bool is_ready() const override { return ready_; }
  void show(ResultHandler done) override;
  void set_reward_handler(RewardHandler handler) override { on_reward_ = std::move(handler); }

  // For the panel that draws the clip.
  bool playing() const { return playing_.has_value(); }
  const HouseClip* clip() const { return playing_ ? &*playing_ : nullptr; }
  double seconds_left() const;
  bool can_skip() const;
  // The player ends the clip early: it ends as Skipped, with no reward. Skip needs can_skip();
  // close() is always allowed.
  void skip();
  void close();

  const std::string& unit() const { return unit_; }
  const std::vector<std::string>& keywords() const { return keywords_; }
  const std::string& game_id() const { return game_id_; }

 private:
  void step(double dt);
  void finish(VideoResult result);

  HouseVideoOptions options_;
  bool initialised_ = false;
  std::string game_id_;
  std::string unit_;
  std::vector<std::string> keywords_;
  std::optional<double> loading_left_;
  bool ready_ = false;
  std::optional<HouseClip> playing_;
  double played_ = 0.0;
  std::optional<VideoResult> pending_end_;
  ResultHandler done_;
  RewardHandler on_reward_;
};

}  // namespace platform
