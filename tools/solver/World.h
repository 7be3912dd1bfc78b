// The moving part of a board between swipes (characters, moving tiles, the lift switch and the
// level flags) and the log of what one swipe did, which the play session turns into undo records.
#pragma once

#include "platform/core/Math.h"
#include "tools/solver/Board.h"

#include <array>
#include <cstdint>

namespace game::solver {

enum : int { kZada = 0, kRevu = 1 };

// lastTiles markers: an empty list, and an entry that is the partner's box rather than a tile
// (the downward probe sees characters too).
inline constexpr std::int16_t kNoTile = -1;
inline constexpr std::int16_t kPartnerHit = -2;

struct CharacterState {
  platform::Vec3 pos{0.0f};
  std::int16_t newest = kNoTile;  // newest entry of the character's lastTiles: a record index
  bool onWinPos = false;
  bool isFalling = false;

  bool operator==(const CharacterState&) const = default;
};

struct World {
  std::array<CharacterState, 2> ch;
  std::array<platform::Vec3, kMaxDynamic> dyn{};  // positions of the moving tiles (Board::dynamic order)
  bool liftOnOff = false;
  bool isLifted = false;  // the switch state last applied to the lifts
  bool theyMet = false;
  bool isGameOver = false;
  int moves = 0;  // GameAA.moves

  bool operator==(const World&) const = default;
};

// The world right after the board is built: characters resting on their tiles, loose tiles on
// the second floor, lifts at the level's switch state.
World initial_world(const Board& board);

// Most entries one swipe may log; a swipe that would log more is cut off as endless.
inline constexpr int kMaxLogEntries = 64;

struct SwipeLog {
  struct Push {
    std::int8_t tile;  // moving-tile index
    platform::Vec3 from;
  };
  struct LastTile {
    std::int8_t who;
    bool replace;  // the newest entry was dropped first
    std::int16_t record;
  };
  std::array<Push, kMaxLogEntries> pushes;
  int push_count = 0;
  std::array<bool, kMaxLogEntries> flips;  // the switch value before each flip the lift watch applied
  int flip_count = 0;
  std::array<LastTile, kMaxLogEntries> last_tiles;
  int last_tile_count = 0;
  // PlayerFall calls per character: a falling character shoved off again falls a second time.
  std::array<int, 2> falls{};

  void clear() {
    push_count = flip_count = last_tile_count = 0;
    falls = {};
  }
};

// How one swipe ended.
enum class SwipeOutcome : std::uint8_t {
  Ignored,  // the swipe handler took no move (game over, met, a character not ready)
  Blocked,  // both characters were asked and neither started a step: no move counted
  Counted,  // at least one character started a step: GameAA.moves went up
  Endless,  // the board never settled (a conveyor loop): given up after kMaxSwipeFrames
};

// Frames after which a swipe that has not settled counts as endless (60 s at 60 fps).
inline constexpr int kMaxSwipeFrames = 3600;

}  // namespace game::solver
