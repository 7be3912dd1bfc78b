// Rewarded videos as the game sees them: a source that loads a video, says whether one is ready,
// plays it and tells how it ended; a finished video also raises the reward event.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class VideoResult { Finished, Skipped, Failed };

std::string_view video_result_name(VideoResult result);

class RewardedVideoSource {
 public:
  using ResultHandler = std::function<void(VideoResult)>;
  using RewardHandler = std::function<void()>;

  virtual ~RewardedVideoSource() = default;

  virtual std::string_view name() const = 0;

  // Sources of an ad network are set up once with the game's id before they load.
  virtual bool initialised() const = 0;
  virtual void initialise(std::string_view game_id) = 0;

  // Asks for a video for `unit` (an ad unit or a placement) with targeting keywords; is_ready()
  // turns true once it has arrived.
  virtual void load(std::string_view unit, std::vector<std::string> keywords) = 0;
  virtual bool is_ready() const = 0;

  // Plays the ready video. `done` learns how it ended, on the main thread: Finished (watched to
  // the end), Skipped (ended early by the player) or Failed (it could not play).
  virtual void show(ResultHandler done) = 0;

  // The reward event: raised on the main thread when a video is watched to the end. One handler;
  // an empty one removes it.
  virtual void set_reward_handler(RewardHandler handler) = 0;
};

// The two sources of the level scenes, owned by the host and registered with the world:
// `rewarded_ad` rewards through its reward event, `rewarded_placement` is shown with a result
// callback. Either may be missing.
struct VideoAdSources {
  RewardedVideoSource* rewarded_ad = nullptr;
  RewardedVideoSource* rewarded_placement = nullptr;
};

}  // namespace platform
