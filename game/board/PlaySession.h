// A headless play session: one level on the board scene in a headless engine, driven through the
// touch path (swipes as touch events), undo and restart, with read-outs of the board and the state.
// Tests and the simulator use it. One session at a time: the game state is process-wide.
#pragma once

#include "game/board/SessionFrames.h"
#include "game/rules/HintFromHere.h"
#include "game/state/Enums.h"
#include "game/state/GameAA.h"
#include "game/state/Records.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
class HeadlessHost;
class World;
class Input;
class TweenSystem;
class RecordingBackend;
}  // namespace platform

namespace game {

class PlayerController;
class ScreenGesture;
class TileManager;

struct SessionOptions : SessionPace {
  // Where the level goes in the catalogue (GameAA.levels, GameAA.currentLevelID). Not 0 or 1 by
  // default: the first two levels start in hint mode, which takes only the solution's swipes.
  static constexpr int kDefaultLevelIndex = 2;
  int levelIndex = kDefaultLevelIndex;
  // Record what plays (the sound read-outs need it); off, sound goes nowhere and costs nothing.
  bool recordSounds = true;
};

// One tile as it stands: its record's index in the level's list, its kind and its position.
struct TileState {
  int id = 0;
  TileType type = TileType::Empty;
  platform::Vec3 pos{0.0f};
};

class PlaySession {
 public:
  static constexpr float kSwipeLengthPixels = SessionFrames::kSwipeLengthPixels;
  static constexpr int kSwipeMoveFrames = SessionFrames::kSwipeMoveFrames;

  explicit PlaySession(Level level, SessionOptions options = {});
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Runs frames until the swipe start-up delay is over and both characters are ready. False, with
  // an error line, when that does not happen within the settle time (a level without a start or
  // end tile, a missing template).
  bool start();

  // A diagonal drag of about 200 pixels at the direction's screen angle (Up 45, Left 135, Down
  // 225, Right 315 degrees), the finger held until the board has settled, then lifted. Returns
  // whether the swipe counted as a move.
  bool swipe(MoveDir dir);
  // TileManager::Undo, then frames until the board has settled; true when a move (or a restart)
  // was taken back.
  bool undo();
  // TileManager::Redo, then frames until the board has settled; true when a move (or a restart) was
  // played again.
  bool redo();
  // Asks the hint hand's HintHereManager, then frames until its answer is given; the answer (a step
  // or no win), or nothing when it was refused.
  std::optional<rules::HintAnswer> hint_from_here();
  // TileManager::ResetTile, then frames until the board has settled.
  void reset();
  // Runs frames for `seconds`.
  void wait(double seconds) { frames_.wait(seconds); }
  // Runs frames until `done` holds after a frame, for at most `seconds`; returns whether it held.
  bool run_until(const std::function<bool()>& done, double seconds) { return frames_.run_until(done, seconds); }
  void run_frames(int count) { frames_.run_frames(count); }

  // No character steps or holds an accepted attempt, no tween runs, no delayed call is pending and
  // no lift-switch flip waits for the board's lift watch.
  bool settled() const;
  // Runs frames until settled(); false (with an error line) when the settle time runs out.
  bool run_until_settled() { return frames_.run_until_settled(); }

  // Read-outs.
  const GameAA& state() const;
  int moves() const;
  platform::Vec3 zada_position() const;
  platform::Vec3 revu_position() const;
  std::vector<TileState> tiles() const;
  // Names of the sounds the sound manager played on its two voice channels, in order.
  std::vector<std::string> sounds() const;
  std::uint64_t frame() const;

  PlayerController* zada() const;
  PlayerController* revu() const;
  TileManager* board() const;
  ScreenGesture* gesture() const;
  platform::World& world();
  platform::Input& input();
  platform::TweenSystem& tweens();
  platform::RecordingBackend& recording();
  platform::Engine& engine() { return *engine_; }

  // Called after every frame the session runs (the simulator traces frame events with it).
  void set_frame_observer(std::function<void()> observer) { observer_ = std::move(observer); }

  // The screen angle of the swipe for a direction, degrees counter-clockwise from screen +x.
  static float swipe_angle(MoveDir dir) { return SessionFrames::swipe_angle(dir); }

 private:
  void step();

  SessionOptions options_;
  SessionFrames frames_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::HeadlessHost> host_;
  std::function<void()> observer_;
};

}  // namespace game
