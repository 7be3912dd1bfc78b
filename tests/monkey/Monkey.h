// The input monkey: random touches, swipes, presses of whatever control is on screen, back keys,
// focus changes and typed text, fed to the whole game headless (GameSession) from one seed, with
// the game's invariants checked after every event and a way back to play sought every so often.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace platform {
class LogCapture;
class Selectable;
}  // namespace platform

namespace game {
class GameSession;
class LevelSession;
}  // namespace game

namespace monkey {

struct MonkeyOptions {
  std::uint64_t seed = 1;
  std::size_t events = 1000;
  // Every this many events the monkey, as a player who wants to play, must find its way back to
  // a level it can swipe in.
  std::size_t escapeEvery = 250;
  // How often (against a hundred other events) the monkey plays the level's stored solution.
  int solveWeight = 1;
  // From this event on, the state after each event goes to stderr (for a replay).
  std::optional<std::size_t> traceFrom{};
};

// What the run found: the first broken invariant (empty when none), and the events played.
struct MonkeyReport {
  std::string failure;
  std::size_t failedAt = 0;  // index of the event after which it was found
  std::vector<std::string> events;
  std::set<std::string> scenes;  // every scene the run was in
  std::set<std::string> panels;  // every panel of the level interface that was open, and the sheets
  std::size_t acceptedSwipes = 0;
  std::size_t undos = 0;
  explicit operator bool() const { return failure.empty(); }
  // The seed, the failure and the events up to it, one a line: what a replay needs.
  std::string replay(std::uint64_t seed) const;
};

class Monkey {
 public:
  Monkey(game::GameSession& game, platform::LogCapture& log, MonkeyOptions options);
  MonkeyReport run();

 private:
  // One random event; its token goes to the report.
  void play_one();
  void swipe();
  void tap_anywhere();
  void press_a_control();
  void back();
  void focus();
  void type();
  void wait();
  // Now and then a player who knows the answer: the level from its start, by its stored solution.
  void solve();

  // A press where a finger would go: a control under it takes it (clicked when the finger lifts
  // over it again), anything else is a touch of the board, as the window host routes them.
  void press_at(platform::Vec2 at, const std::vector<platform::Vec2>& drag);
  void frames(int count);
  void seconds(double s);

  // The invariants, after an event; an empty text when they hold.
  std::string check();
  std::string check_moves();
  std::string check_characters() const;
  std::string check_panels() const;
  std::string check_log();
  // A player who wants to play finds a level to swipe in within a bounded number of steps.
  std::string find_way_back();
  bool playable() const;
  bool board_busy() const;
  // Why a swipe could not be taken now (empty: it could): the monkey's own reading of the game.
  std::string busy_reason() const;

  void note(std::string token) { report_.events.push_back(std::move(token)); }
  void trace(std::size_t index) const;

  game::GameSession& game_;
  game::LevelSession& play_;
  platform::LogCapture& log_;
  MonkeyOptions options_;
  std::mt19937_64 random_;
  MonkeyReport report_;

  // The moves of the level being played, as the monkey counts them: the characters' places before
  // each accepted swipe (an undo must take them back there), and what was seen before this event.
  platform::ObjRef level_;
  // (nothing where the swipe was taken from a board still settling)
  std::vector<std::optional<std::pair<platform::Vec3, platform::Vec3>>> before_each_move_;
  // The moves before each restart of the level, the latest last: undo brings them back.
  std::vector<std::vector<std::optional<std::pair<platform::Vec3, platform::Vec3>>>> restarts_;
  // Before this event: a swipe was kept for when the board is at rest (it may count during the
  // event, whatever the event is), and the shortest solution was playing by itself.
  bool buffered_before_ = false;
  bool watching_before_ = false;
  int moves_seen_ = 0;
  std::string busy_before_;
  bool firm_block_ = false;  // paused, won or lost: no swipe may count
  std::pair<platform::Vec3, platform::Vec3> places_before_;
  // What the event was, for the moves check.
  enum class Kind { Other, Swipe, Undo, Redo, Press, Solve };
  Kind kind_ = Kind::Other;
  bool focused_ = true;
  std::size_t errors_seen_ = 0;
};

}  // namespace monkey
