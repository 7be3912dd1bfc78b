// A headless session of the level scenes: the real level scenes and closing scene in a headless
// engine with a save folder, driven like a player would: swipes as touch events, buttons pressed
// through the interface hit test, the back key, loss of focus, waiting. The simulator's scene mode
// and the scenario tests use it. One session at a time: the game state is process-wide.
#pragma once

#include "game/board/SessionFrames.h"
#include "game/level/LevelScene.h"
#include "game/rules/HintFromHere.h"
#include "game/state/Enums.h"
#include "game/state/GameAA.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Engine;
class HeadlessHost;
class KeyRouter;
class World;
class SaveStore;
}  // namespace platform

namespace game {

class LevelsManager;
class Preferences;
class FinalManager;
class TileManager;

struct LevelSessionOptions : SessionPace {
  static constexpr int kDefaultWidth = 1920;
  static constexpr int kDefaultHeight = 1080;
  int screenWidth = kDefaultWidth;  // the screen the scenes lay out for, in pixels
  int screenHeight = kDefaultHeight;
  std::filesystem::path saveFolder;  // where save.db lives; the scenes load and save through it
  std::filesystem::path textFolder;  // localization tables; empty: content/text of the source tree
  LevelSceneHooks hooks;
};

class LevelSession {
 public:
  static constexpr float kSwipeLengthPixels = SessionFrames::kSwipeLengthPixels;
  static constexpr int kSwipeMoveFrames = SessionFrames::kSwipeMoveFrames;
  // Frames run after a click, the back key or a loss of focus: long enough for the slides and
  // the controller's short delayed calls (up to 0.5 s) to play out.
  static constexpr double kUiSeconds = 1.0;
  // Frames run after a tap: its down and its lift, and a frame for what it set off.
  static constexpr double kTapSeconds = 0.1;
  // After the win panel opens, frames for its stars to land.
  static constexpr double kWinPanelSeconds = 1.0;
  // The longest wait for the win panel after the characters met.
  static constexpr double kWinSeconds = 6.0;

  explicit LevelSession(LevelSessionOptions options);
  ~LevelSession();
  LevelSession(const LevelSession&) = delete;
  LevelSession& operator=(const LevelSession&) = delete;

  // Loads `scene` (time running) and runs frames until it is ready. False, with an error line, when
  // the scene is unknown or does not become ready within the settle time.
  bool enter(const std::string& scene);
  // A level scene: the controller has wired its buttons, the swipe delay is over and both characters
  // are ready. The closing scene: its controller has started. Any other scene (the story video):
  // it has been built.
  bool ready() const;

  // A diagonal drag at the direction's screen angle, held until the board has settled, then lifted;
  // true when it counted as a move. A swipe that makes the characters meet is followed until the
  // win panel is open.
  bool swipe(MoveDir dir);
  // TileManager::Undo, then frames until the board has settled; true when a move (or a restart)
  // was taken back.
  bool undo();
  // TileManager::Redo, then frames until the board has settled; true when something was redone.
  bool redo();
  // The hint-from-here key (H): the button where the player sees it presses; then frames until the
  // answer is given and the interface has played out. The answer (a step or no win), or nothing
  // when none came (refused: no hint in stock, hint mode, a board on the move).
  std::optional<rules::HintAnswer> hint_from_here();
  // TileManager::ResetTile (the board's own reset, not the controller's restart), then frames
  // until the board has settled.
  void reset();
  // Presses the button of the controller's `btn` record with that field name (or of the closing
  // scene's `back` and `watchStory` for "back" and "watchStory" there) at the centre of its rectangle, through the hit
  // test. False when the scene has no such button, or it is hidden, covered or disabled.
  bool click(std::string_view field);
  void back();
  // Keys pressed together by name (the window system's: "Tab", "Left Shift", "Keypad Enter"), let
  // go in the reverse order, or a gamepad button by name ("a", "dpleft"), through the window's own
  // path (KeyRouter), then frames for what they set off as after a click. False for a name the
  // game does not know.
  bool keys(const std::vector<std::string>& names);
  bool pad(std::string_view button);
  // The name of the focused button's object, while a menu is up that keys and a gamepad walk.
  std::optional<std::string> focused() const;
  // A touch that starts and ends without moving (what moves a story line on), then a few frames.
  void tap();
  void focus(bool hasFocus);
  // After a token: a scene change it started is followed to the new scene, ready.
  void follow();
  // The same, also when the scene already changed since `before` (its root object) was read.
  void follow_from(platform::ObjRef before);
  void wait(double seconds) { frames_.wait(seconds); }
  bool run_until(const std::function<bool()>& done, double seconds) { return frames_.run_until(done, seconds); }
  void run_frames(int count) { frames_.run_frames(count); }
  // No character steps, holds an attempt or waits for its own delayed call; no tile, lift or
  // character tweens; no lift-switch flip waits for the board's watch.
  bool settled() const;

  // Read-outs.
  const GameAA& state() const;
  std::string scene() const;
  LevelsManager* controller() const;
  FinalManager* closing() const;
  TileManager* board() const;
  // The names of the controller's panels that are shown, in the record's order.
  std::vector<std::string> shown_panels() const;
  // The text of each of the controller's labels (the record's order; absent labels are left out),
  // the closing scene's totals, or elsewhere every text on screen by its object's name.
  std::vector<std::pair<std::string, std::string>> labels() const;
  int shown_stars() const;
  float time_scale() const;
  platform::Vec3 zada_position() const;
  platform::Vec3 revu_position() const;
  std::vector<std::string> sounds() const;
  std::uint64_t frame() const;

  platform::Engine& engine() { return *engine_; }
  platform::World& world();
  Preferences& preferences() { return *preferences_; }
  platform::SaveStore& store() { return *store_; }

  void set_frame_observer(std::function<void()> observer) { observer_ = std::move(observer); }
  // Runs each frame with `stepper` in place of the headless host (a window host that draws them);
  // it steps exactly one frame of the session's fixed step.
  void set_stepper(std::function<void()> stepper) { stepper_ = std::move(stepper); }
  double step_seconds() const { return 1.0 / options_.fps; }

  static float swipe_angle(MoveDir dir) { return SessionFrames::swipe_angle(dir); }

 private:
  void step();
  platform::ObjRef scene_root() const;
  bool run_until_settled() { return frames_.run_until_settled(); }

  LevelSessionOptions options_;
  SessionFrames frames_;
  std::unique_ptr<platform::SaveStore> store_;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::HeadlessHost> host_;
  std::unique_ptr<Preferences> preferences_;  // after the engine: it leaves the world's services
  std::unique_ptr<platform::KeyRouter> router_;
  std::function<void()> observer_;
  std::function<void()> stepper_;
};

}  // namespace game
