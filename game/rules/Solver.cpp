// Breadth-first search over packed boards at rest, level by level, counting shortest wins.
#include "game/rules/Solver.h"

#include "game/rules/Rules.h"
#include "game/rules/StateKey.h"
#include "game/rules/StateTable.h"
#include "game/rules/SwipeClock.h"

#include <algorithm>
#include <array>

namespace game::rules {
namespace {

constexpr std::array<MoveDir, 4> kDirs = {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left};

using Key = std::array<std::uint64_t, kMaxKeyWords>;

// One flag a stored state: reached by two shortest paths or more (one path otherwise).
class TwoPaths {
 public:
  bool get(std::size_t i) const { return (bits_[i / 64] >> (i % 64)) & 1u; }
  void set(std::size_t i) { bits_[i / 64] |= 1ull << (i % 64); }
  void grow_to(std::size_t n) {
    if (bits_.size() * 64 < n) bits_.resize((n + 63) / 64 + bits_.size() / 2, 0);
  }
  std::size_t bytes() const { return bits_.capacity() * sizeof(std::uint64_t); }

 private:
  std::vector<std::uint64_t> bits_;
};

int paths(const TwoPaths& two, std::size_t i) {
  return two.get(i) ? 2 : 1;
}

// The swipe that stored each state (two bits a state, four a byte): finding the path again then
// plays one swipe a candidate instead of four.
class StoringSwipes {
 public:
  void set(std::size_t i, int swipe) {
    if (bits_.size() * 4 <= i) bits_.resize(i / 4 + 1 + bits_.size() / 2, 0);
    bits_[i / 4] = static_cast<std::uint8_t>(bits_[i / 4] | (swipe & 3) << (i % 4 * 2));
  }
  int get(std::size_t i) const { return bits_[i / 4] >> (i % 4 * 2) & 3; }
  std::size_t bytes() const { return bits_.capacity(); }

 private:
  std::vector<std::uint8_t> bits_;
};

// The state the stored state `child` of level `depth` + 1 was stored from: the first state of level
// `depth`, in the order the search expanded them, whose swipe `dir` (the one that stored the
// child) leads to it.
std::size_t parent_of(const Rules& rules, const StateKey& codec, const StateTable& table, std::size_t child,
                      std::size_t begin, std::size_t end, int depth, MoveDir dir) {
  ClockBoard w;
  Key key{};
  for (std::size_t s = begin; s < end; ++s) {
    codec.decode(table.key(s), w);
    w.moves = depth;
    const Outcome outcome = play_on_clock(rules, w, dir, nullptr, nullptr);
    if (outcome == Outcome::Ignored || outcome == Outcome::Endless || w.isGameOver || w.theyMet) continue;
    if (!codec.encode(w, key.data())) continue;
    if (std::equal(key.begin(), key.begin() + codec.words(), table.key(child))) return s;
  }
  return begin;  // not reached: every stored state of a level was stored from the level before
}

}  // namespace

const char* status_name(SolveStatus status) {
  switch (status) {
    case SolveStatus::Solved:
      return "solved";
    case SolveStatus::Unsolvable:
      return "unsolvable";
    case SolveStatus::Unproven:
      return "unproven";
  }
  return "?";
}

SolveResult solve(const Board& board, const State& start, const SolveLimits& limits) {
  SolveResult result;
  if (start.over() || start.ch[0].isFalling || start.ch[1].isFalling) return result;
  const Rules rules(board);
  const StateKey codec(board);
  StateTable table(codec.words());
  TwoPaths two;
  StoringSwipes stored_by;
  Key key{};

  ClockBoard base;
  ClockBoard w;  // one swipe's board, from `base`
  const std::size_t moving = board.dynamic.size();
  unpack(board, start, base);
  if (!codec.encode(base, key.data())) return result;
  bool fresh = false;
  table.insert(key.data(), fresh);
  two.grow_to(1);

  std::size_t win_parent = 0;
  MoveDir win_move = MoveDir::None;
  int wins = 0;
  int win_depth = -1;
  std::vector<std::size_t> level_begins = {0};
  std::size_t level_begin = 0, level_end = 1;
  int depth = 0;
  const std::size_t max_states = std::min(limits.max_states, StateTable::kMaxStates);
  while (level_begin < level_end && (wins == 0 || limits.explore_all)) {
    if (limits.max_depth > 0 && depth >= limits.max_depth) {
      result.status = SolveStatus::Unproven;
      break;
    }
    for (std::size_t s = level_begin; s < level_end; ++s) {
      const std::uint64_t* parent = table.key(s);
      codec.decode(parent, base);
      base.moves = depth;
      ++result.expanded;
      // The four swipes first, then their boards into the table in swipe order (each slot asked
      // for ahead, so the four lookups overlap).
      std::array<Key, 4> next;
      std::array<std::uint64_t, 4> hashes;
      std::array<int, 4> swipe_of;
      int count = 0;
      for (int d = 0; d < static_cast<int>(kDirs.size()); ++d) {
        const MoveDir dir = kDirs[static_cast<std::size_t>(d)];
        copy_board(w, base, moving);
        const Outcome outcome = play_on_clock(rules, w, dir, nullptr, nullptr);
        ++result.swipes;
        if (outcome == Outcome::Ignored || outcome == Outcome::Endless || w.isGameOver) {
          ++result.dead_ends;
          result.endless += outcome == Outcome::Endless;
          continue;
        }
        if (w.theyMet) {
          if (win_depth >= 0 && win_depth != depth) continue;  // a longer win (explore_all)
          win_depth = depth;
          if (wins == 0) {
            win_parent = s;
            win_move = dir;
          }
          wins = std::min(2, wins + paths(two, s));
          continue;
        }
        Key& key = next[static_cast<std::size_t>(count)];
        if (!codec.encode(w, key.data())) {
          ++result.dead_ends;
          continue;
        }
        // A swipe that changed nothing leads back to this board, stored already.
        if (key[0] == parent[0] && std::equal(key.begin() + 1, key.begin() + codec.words(), parent + 1)) continue;
        hashes[static_cast<std::size_t>(count)] = table.hash(key.data());
        table.prefetch(hashes[static_cast<std::size_t>(count)]);
        swipe_of[static_cast<std::size_t>(count)] = d;
        ++count;
      }
      for (int i = 0; i < count; ++i) table.prefetch_key(hashes[static_cast<std::size_t>(i)]);
      for (int i = 0; i < count; ++i) {
        const std::uint32_t index =
            table.insert(next[static_cast<std::size_t>(i)].data(), hashes[static_cast<std::size_t>(i)], fresh);
        if (fresh) {
          two.grow_to(table.size());
          stored_by.set(index, swipe_of[static_cast<std::size_t>(i)]);
          if (two.get(s)) two.set(index);
        } else if (index >= level_end) {
          two.set(index);  // a second path of the same length, or more
        }
      }
      if (table.size() >= max_states) break;
    }
    if ((wins == 0 || limits.explore_all) && table.size() >= max_states) {
      result.status = SolveStatus::Unproven;
      break;
    }
    level_begin = level_end;
    level_end = table.size();
    level_begins.push_back(level_begin);
    ++depth;
  }
  result.states = table.size();
  result.bytes = table.bytes() + two.bytes() + stored_by.bytes();
  if (wins > 0) {
    result.status = SolveStatus::Solved;
    result.shortest_count = wins;
    result.path.push_back(win_move);
    std::size_t at = win_parent;
    for (int d = win_depth - 1; d >= 0; --d) {
      const MoveDir move = kDirs[static_cast<std::size_t>(stored_by.get(at))];
      at = parent_of(rules, codec, table, at, level_begins[static_cast<std::size_t>(d)],
                     level_begins[static_cast<std::size_t>(d) + 1], d, move);
      result.path.push_back(move);
    }
    std::reverse(result.path.begin(), result.path.end());
    result.optimum = static_cast<int>(result.path.size());
  }
  return result;
}

std::size_t reachable_endless_swipes(const Board& board, std::size_t max_states) {
  SolveLimits limits;
  limits.max_states = max_states;
  limits.explore_all = true;
  return solve(board, start_state(board), limits).endless;
}

}  // namespace game::rules
