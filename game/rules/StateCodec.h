// A board's state as bytes and as text, for saves and replays: encode writes it, decode reads it
// back or names in one line what is wrong with damaged input. It never trusts what it reads.
//
// Layout (little-endian): the version byte, then the board's fingerprint (records u16, moving
// tiles u8, loose tiles u8, grid width and depth u8), both characters (x, y, z in tenths of a
// slot and the rest tile, i16 each; a flags byte: on a meeting tile 1, falling 2), each loose
// tile (grid x, z i8; a flags byte: dropped 1), the moves (i32) and a flags byte (switch on 1,
// lifts up 2, met 4, lost 8). The text form is the bytes in lower-case hex.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/State.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game::rules {

inline constexpr std::uint8_t kStateFormatVersion = 1;

struct StateDecode {
  std::optional<State> state;
  std::string error;  // one line: what is wrong and where ("state byte 9: ...")

  explicit operator bool() const { return state.has_value(); }
};

std::vector<std::uint8_t> encode_state(const Board& board, const State& state);
StateDecode decode_state(const Board& board, std::span<const std::uint8_t> bytes);

std::string state_to_text(const Board& board, const State& state);
StateDecode state_from_text(const Board& board, std::string_view text);

}  // namespace game::rules
