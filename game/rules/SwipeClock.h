// Inside the rules: the board as the clock of one swipe moves it (float positions, as the game's
// tweens write them), and the conversions from and to the packed state. The search uses these
// directly to spare a conversion per swipe; everything else goes through Rules::play.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/Events.h"
#include "game/rules/State.h"
#include "platform/core/Math.h"

#include <array>
#include <cstdint>

namespace game::rules {

class Rules;
enum class Outcome : std::uint8_t;

struct ClockCharacter {
  platform::Vec3 pos{0.0f};
  std::int16_t rest = kNoTile;
  bool onWinPos = false;
  bool isFalling = false;

  bool operator==(const ClockCharacter&) const = default;
};

struct ClockBoard {
  std::array<ClockCharacter, 2> ch;
  std::array<platform::Vec3, kMaxDynamic> dyn{};  // positions of the moving tiles (Board::dynamic order)
  std::int32_t moves = 0;
  bool liftOnOff = false;
  bool isLifted = false;
  bool theyMet = false;
  bool isGameOver = false;

  bool operator==(const ClockBoard&) const = default;
};

// Copies what a board of `moving` moving tiles uses (the rest of the array stays as it was).
inline void copy_board(ClockBoard& to, const ClockBoard& from, std::size_t moving) {
  to.ch = from.ch;
  for (std::size_t i = 0; i < moving; ++i) to.dyn[i] = from.dyn[i];
  to.moves = from.moves;
  to.liftOnOff = from.liftOnOff;
  to.isLifted = from.isLifted;
  to.theyMet = from.theyMet;
  to.isGameOver = from.isGameOver;
}

void unpack(const Board& board, const State& state, ClockBoard& out);
// Packs a board at rest; false when something is off the grid of tenths (never after a swipe
// that settled; a state that cannot hold it).
bool pack(const Board& board, const ClockBoard& in, State& out);

// Plays one swipe on the clock's board (see Rules::play). With neither a log nor a settle frame
// asked for, the plainest swipes take a short cut that ends the same.
Outcome play_on_clock(const Rules& rules, ClockBoard& board, MoveDir dir, EventLog* events, int* settle_frame);

// The short cut alone: true (with `outcome`, and `board` played) when the swipe is plain enough;
// false, with `board` untouched, when the clock must play it. A loss is told only by isGameOver.
bool quick_swipe(const Board& board, ClockBoard& w, MoveDir dir, Outcome& outcome);

// The build position of a tile record (second-floor tiles raised): where a fixed tile stands.
inline platform::Vec3 built_position(const TileInfo& t) {
  return {static_cast<float>(t.x), t.secondFloor ? kFloorStep : 0.0f, static_cast<float>(t.z)};
}

}  // namespace game::rules
