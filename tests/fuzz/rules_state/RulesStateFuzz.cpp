// Fuzz target: arbitrary bytes read as a board state. A decode either refuses them with one line or
// gives a state that encodes back to exactly those bytes, and that the rules play and search
// without fault.
#include "game/rules/BoardText.h"
#include "game/rules/Rules.h"
#include "game/rules/Solver.h"
#include "game/rules/StateCodec.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace {

// Every idea on one board: loose tiles, fixed walls, conveyors, a lift and its switch, meeting tiles.
const game::rules::Board& fuzz_board() {
  static const game::rules::Board board =
      *game::rules::build_board(*game::rules::level_from_text("Z obo * oB\nR > s L oB\n  o v obo\n  * o < o\n"));
  return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace game::rules;
  const Board& board = fuzz_board();
  const StateDecode decoded = decode_state(board, std::span<const std::uint8_t>(data, size));
  if (!decoded) {
    if (decoded.error.empty() || decoded.error.find('\n') != std::string::npos) std::abort();
    return 0;
  }
  if (encode_state(board, *decoded.state) != std::vector<std::uint8_t>(data, data + size)) std::abort();
  const Rules rules(board);
  for (const game::MoveDir dir : {game::MoveDir::Up, game::MoveDir::Right, game::MoveDir::Down, game::MoveDir::Left}) {
    const Turn turn = rules.play(*decoded.state, dir);
    if (turn.outcome != Outcome::Ignored && turn.settle_frame > kMaxSwipeFrames) std::abort();
  }
  SolveLimits limits;
  limits.max_states = 2000;
  solve(board, *decoded.state, limits);
  return 0;
}
