// The board's state between swipes, packed small: where both characters stand and what they last
// rested on, where every loose tile lies, the lift switch, the level's end flags and the moves.
#pragma once

#include "game/rules/Board.h"
#include "platform/core/Math.h"

#include <array>
#include <cstdint>

namespace game::rules {

enum class Who : std::uint8_t { Zada = 0, Revu = 1 };
inline constexpr std::array<Who, 2> kBoth = {Who::Zada, Who::Revu};
constexpr std::size_t slot(Who who) {
  return static_cast<std::size_t>(who);
}
constexpr Who partner_of(Who who) {
  return who == Who::Zada ? Who::Revu : Who::Zada;
}

// Markers of a character's newest rest tile besides a record index: none yet, and the partner's
// body (the look down sees characters too).
inline constexpr std::int16_t kNoTile = -1;
inline constexpr std::int16_t kPartnerHit = -2;

// Positions are kept in tenths of a slot: every step ends snapped to tenths and every lift ride
// ends on a floor, so a board at rest is exactly on that grid.
inline constexpr float kTenth = 10.0f;

struct CharacterState {
  // Tenths of a slot; x and z from the board grid's origin (Board::min_x, Board::min_z).
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::int16_t z = 0;
  std::int16_t rest = kNoTile;  // the newest tile it came to rest on: a record index, kNoTile or kPartnerHit
  bool onWinPos = false;        // it stands on a meeting tile
  bool isFalling = false;       // it went over an edge (its place is where it went over)

  bool operator==(const CharacterState&) const = default;
};

struct LooseTileState {
  std::int8_t x = 0;  // slot on the board grid (from its origin)
  std::int8_t z = 0;
  bool dropped = false;  // it fell off the second floor and lies half a floor under the ground

  bool operator==(const LooseTileState&) const = default;
};

struct State {
  std::array<CharacterState, 2> ch;
  std::array<LooseTileState, kMaxDynamic> loose;  // the board's loose tiles in Board::dynamic order
  std::int32_t moves = 0;                         // counted moves since the level's start
  bool liftOnOff = false;                         // the lift switch
  bool isLifted = false;                          // the switch state the lifts stand in
  bool theyMet = false;
  bool isGameOver = false;

  bool operator==(const State&) const = default;

  const CharacterState& at(Who who) const { return ch[slot(who)]; }
  CharacterState& at(Who who) { return ch[slot(who)]; }
  // Nothing more can happen: the characters have met or one of them fell.
  bool over() const { return theyMet || isGameOver; }
};

// The state right after the board is built: both characters resting on their tiles, every loose
// tile on the second floor where the level puts it, the lifts as the level's switch says.
State start_state(const Board& board);

// World positions (the board's frame) of what a state holds.
platform::Vec3 character_position(const Board& board, const State& state, Who who);
// Where a tile record stands: loose tiles from the state, lifts at the switch state's height, the
// fixed tiles where they were built (second-floor tiles half a floor up); Slot records at their
// record position.
platform::Vec3 tile_position(const Board& board, const State& state, int record);

}  // namespace game::rules
