// zadarevu --replay: a replay played back on the window's board. Each move goes to the board at
// the game time it was made in, counted from the moment the board first takes a swipe, and once
// the board is at rest (a move never cuts into the one before it); a pause of the player's longer
// than kLongestGapSeconds is shortened to that, for whoever watches. The pace is 1×, 2× or 4× the
// game's (the clock's time scale, so the steps hurry as much as the moves), and a pause holds
// everything. The player's own swipes and shortcuts stay off while it plays: it holds the key
// focus (its keys are its own) and turns the board's drag input off.
#pragma once

#include "game/state/ReplayFile.h"
#include "platform/core/Component.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game::window {

// The board takes its first swipe: both characters stand ready and the swipe input is live.
bool board_ready(const platform::World& world);

class ReplayPlayer : public platform::Component {
 public:
  static constexpr std::array<float, 3> kSpeeds{1.0f, 2.0f, 4.0f};
  static constexpr double kLongestGapSeconds = 5.0;

  // The replay to play: its moves at their frames, counted at its frame rate.
  void Load(const Replay& replay);

  // A key of the window (the player holds the key focus while it plays): 1, 2 and 4 set the pace,
  // Space and P pause and go on. Whether it was one of them.
  bool Key(char32_t key);
  void SetSpeed(float speed);
  void TogglePause();

  float Speed() const { return speed_; }
  bool Paused() const { return paused_; }
  std::size_t Played() const { return next_; }
  std::size_t Total() const { return moves_.size(); }
  // Every move played, or the level ended (won or lost) before the rest.
  bool Done() const;
  // "Replay: move 3 of 8   2x" (and "   paused", "   done"), for the window's heads-up line.
  std::string StatusLine() const;
  static constexpr std::string_view kKeyHelp = "Replay keys: 1 2 4 pace, Space pause";

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ApplyTimeScale();
  // Gives the board the next move; false when the board is not at rest for it yet.
  bool PlayNext();

  std::vector<ReplayMove> moves_;
  std::vector<double> due_;  // the game seconds after the start each move comes in
  std::size_t next_ = 0;
  float speed_ = 1.0f;
  bool paused_ = false;
  std::optional<double> start_;  // the game time of the first moment the board took a swipe
};

}  // namespace game::window
