// The whole reachable game of a level: a breadth-first walk over packed boards at rest that keeps,
// for every board, where each of its four swipes leads.
#include "game/rules/StateGraph.h"

#include "game/rules/Rules.h"
#include "game/rules/StateKey.h"
#include "game/rules/StateTable.h"
#include "game/rules/SwipeClock.h"

#include <algorithm>

namespace game::rules {

StateGraph::StateGraph(const Board& board, std::size_t max_states) {
  using Key = std::array<std::uint64_t, kMaxKeyWords>;
  const Rules rules(board);
  const StateKey codec(board);
  StateTable table(codec.words());
  const std::size_t limit = std::min(max_states, StateTable::kMaxStates - 4);
  const std::size_t moving = board.dynamic.size();
  ClockBoard base;
  ClockBoard w;
  Key key{};
  unpack(board, start_state(board), base);
  complete_ = true;
  if (!codec.encode(base, key.data())) return;  // a start off the slots: no board to play
  bool fresh = false;
  table.insert(key.data(), fresh);
  depth_.push_back(0);
  for (std::size_t s = 0; s < table.size(); ++s) {
    if (table.size() > limit) {
      complete_ = false;
      next_.clear();
      depth_.clear();
      return;
    }
    const std::uint64_t* parent = table.key(s);
    codec.decode(parent, base);
    base.moves = depth_[s];
    std::array<std::uint32_t, 4> row{};
    for (int d = 0; d < 4; ++d) {
      copy_board(w, base, moving);
      const Outcome outcome = play_on_clock(rules, w, static_cast<MoveDir>(d), nullptr, nullptr);
      std::uint32_t& to = row[static_cast<std::size_t>(d)];
      if (outcome == Outcome::Ignored || outcome == Outcome::Blocked) {
        to = kStays;
      } else if (outcome == Outcome::Endless || w.isGameOver) {
        to = kLost;
        endless_ += outcome == Outcome::Endless;
      } else if (w.theyMet) {
        to = kWin;
      } else if (!codec.encode(w, key.data())) {
        to = kLost;  // off the slots: the game would not leave it so (the search's dead end too)
      } else if (std::equal(key.begin(), key.begin() + codec.words(), parent)) {
        to = kStays;
      } else {
        to = table.insert(key.data(), fresh);
        if (fresh) depth_.push_back(depth_[s] + 1);
      }
    }
    next_.push_back(row);
  }
}

}  // namespace game::rules
