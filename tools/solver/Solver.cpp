// Breadth-first search over packed settled boards, level by level, counting shortest wins.
#include "tools/solver/Solver.h"

#include "tools/solver/RulesModel.h"
#include "tools/solver/StateCodec.h"

#include <algorithm>
#include <array>

namespace game::solver {
namespace {

// Searches the boards reachable by swipes, nearest first. solve() packs the start, then unpacks
// each state of the current level, plays the four swipes on copies and packs what comes out;
// StateTable gives a new board the next index. Indices follow discovery order, so a level is just
// the range from level_begin to level_end, and parent, move and count are indexed the same way.
// Once a win is found, the parent links give back the shortest path.
constexpr std::array<MoveDir, 4> kDirs = {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left};

// Each step can be undone (a shift folded in by xor, a multiplication by an odd number), so two
// different inputs never give the same output. In hash() this means that keys of one word never
// share a full 64-bit hash.
std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

// Packed states in one flat array, found through an open-addressing table of their indices; each
// slot keeps 32 bits of the state's hash beside its index, so most probes never touch a key.
class StateTable {
 public:
  explicit StateTable(int words) : words_(static_cast<std::size_t>(words)) { slots_.assign(kFirstSlots, kEmpty); }

  std::size_t size() const { return count_; }
  // The pointer is good only until the next insert(), which may move keys_; solve() therefore
  // decodes a state in full before it plays any swipe.
  const std::uint64_t* key(std::uint32_t index) const { return keys_.data() + index * words_; }
  std::size_t bytes() const {
    return keys_.capacity() * sizeof(std::uint64_t) + slots_.capacity() * sizeof(std::uint64_t);
  }

  // The index of `key`, adding it when new (`fresh` tells which).
  std::uint32_t insert(const std::uint64_t* key, bool& fresh) {
    // Keeps the table at most half full, so a probe run always ends at an empty slot: with 4096
    // slots the 2049th state doubles it. Sizes stay powers of two, which the mask relies on.
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t h = hash(key);
    const std::uint64_t tag = h >> 32;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(h) & mask;; at = (at + 1) & mask) {
      const std::uint64_t slot = slots_[at];
      if (slot == kEmpty) {
        slots_[at] = tag << 32 | count_;
        keys_.insert(keys_.end(), key, key + words_);
        fresh = true;
        return static_cast<std::uint32_t>(count_++);
      }
      // A differing tag proves a different key. An equal tag proves nothing, so the whole key is
      // compared before the state counts as known.
      if (slot >> 32 != tag) continue;
      const auto index = static_cast<std::uint32_t>(slot);
      if (same(key, this->key(index))) {
        fresh = false;
        return index;
      }
    }
  }

 private:
  static constexpr std::uint64_t kEmpty = ~0ull;
  static constexpr std::size_t kFirstSlots = 1u << 12;

  bool same(const std::uint64_t* a, const std::uint64_t* b) const {
    for (std::size_t i = 0; i < words_; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }
  std::uint64_t hash(const std::uint64_t* key) const {
    std::uint64_t h = 0x9e3779b97f4a7c15ull;
    for (std::size_t i = 0; i < words_; ++i) h = mix(h ^ key[i]);
    return h;
  }
  void grow() {
    std::vector<std::uint64_t> old(slots_.size() * 2, kEmpty);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint64_t slot : old) {
      if (slot == kEmpty) continue;
      // The slot holds only the upper half of the hash, while the position comes from the lower
      // bits, so the hash is computed again from the key. Stored keys all differ, so none are
      // compared here.
      std::size_t at = static_cast<std::size_t>(hash(key(static_cast<std::uint32_t>(slot)))) & mask;
      while (slots_[at] != kEmpty) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }

  std::size_t words_;
  std::size_t count_ = 0;
  std::vector<std::uint64_t> keys_;
  std::vector<std::uint64_t> slots_;  // (hash tag << 32 | index), or kEmpty
};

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

SolveResult solve(const Board& board, const World& start, const SolveLimits& limits) {
  SolveResult result;
  RulesModel rules(board);
  const StateCodec codec(board);
  const int words = codec.key_bytes() / 8;
  StateTable table(words);
  // These three grow together with the table, one entry per fresh state. Entry 0 is the start; its
  // parent and move are placeholders, as the walk back stops there.
  std::vector<std::uint32_t> parent;
  std::vector<std::uint8_t> move;
  std::vector<std::uint8_t> count;
  std::array<std::uint64_t, kMaxKeyBytes / 8> key{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(key.data());

  World first = start;
  if (!codec.encode(first, bytes)) return result;
  bool fresh = false;
  table.insert(key.data(), fresh);
  parent.push_back(0);
  move.push_back(0);
  count.push_back(1);

  std::uint32_t win_parent = 0;
  MoveDir win_move = MoveDir::None;
  int wins = 0;
  int win_depth = -1;
  std::size_t level_begin = 0, level_end = 1;
  int depth = 0;
  World base = start;
  // A win does not stop the level at once: other states of the same level may also win in as many
  // swipes, and they belong in the count.
  while (level_begin < level_end && (wins == 0 || limits.explore_all)) {
    if (limits.max_depth > 0 && depth >= limits.max_depth) {
      result.status = SolveStatus::Unproven;
      break;
    }
    for (std::size_t s = level_begin; s < level_end; ++s) {
      codec.decode(reinterpret_cast<const std::uint8_t*>(table.key(static_cast<std::uint32_t>(s))), base);
      // The key holds no move count, but a state's depth is the number of swipes that led to it.
      base.moves = depth;
      ++result.expanded;
      for (const MoveDir dir : kDirs) {
        World w = base;
        const SwipeOutcome outcome = rules.play(w, dir);
        ++result.swipes;
        if (outcome == SwipeOutcome::Ignored || outcome == SwipeOutcome::Endless || w.isGameOver) {
          ++result.dead_ends;
          result.endless += outcome == SwipeOutcome::Endless;
          continue;
        }
        if (w.theyMet) {
          // Levels run in rising depth, so the first win is a shortest one and fixes win_depth.
          if (win_depth >= 0 && win_depth != depth) continue;  // a longer win (explore_all)
          win_depth = depth;
          if (wins == 0) {
            win_parent = static_cast<std::uint32_t>(s);
            win_move = dir;
          }
          // Counts stop at 2, which means "more than one": a state reached in two ways that wins
          // with one swipe makes 0 + 2 = 2, and further wins leave it at 2.
          wins = std::min(2, wins + count[s]);
          continue;
        }
        if (!codec.encode(w, bytes)) {
          ++result.dead_ends;
          continue;
        }
        // A known state at or past level_end was first reached from this same level, so this is
        // another equally short way to it and the counts add up. One below level_end was reached
        // in fewer swipes or belongs to this level, such as the board left unchanged by a blocked
        // swipe, and is left alone.
        const std::uint32_t index = table.insert(key.data(), fresh);
        if (fresh) {
          parent.push_back(static_cast<std::uint32_t>(s));
          move.push_back(static_cast<std::uint8_t>(dir));
          count.push_back(count[s]);
        } else if (index >= level_end) {
          count[index] = static_cast<std::uint8_t>(std::min(2, count[index] + count[s]));
        }
      }
      // Tested only after all four swipes of a state, so the table can end slightly above the
      // limit.
      if (table.size() >= limits.max_states) break;
    }
    if ((wins == 0 || limits.explore_all) && table.size() >= limits.max_states) {
      result.status = SolveStatus::Unproven;
      break;
    }
    level_begin = level_end;
    level_end = table.size();
    ++depth;
  }
  result.states = table.size();
  result.bytes = table.bytes() + parent.capacity() * 4 + move.capacity() + count.capacity();
  if (wins > 0) {
    result.status = SolveStatus::Solved;
    result.shortest_count = wins;
    result.path.push_back(win_move);
    // Collects the moves from the last back to the first. With a win from state 5, whose parent is
    // 2, whose parent is 0, it gathers win_move, move[5], move[2]; reversed, that is a path of 3
    // swipes.
    for (std::uint32_t s = win_parent; s != 0; s = parent[s]) result.path.push_back(static_cast<MoveDir>(move[s]));
    std::reverse(result.path.begin(), result.path.end());
    result.optimum = static_cast<int>(result.path.size());
  }
  return result;
}

// Needs explore_all, since the search would otherwise end with the level of the first win. It
// counts swipes rather than boards: one board with two endless directions adds 2.
std::size_t reachable_endless_swipes(const Board& board, std::size_t max_states) {
  SolveLimits limits;
  limits.max_states = max_states;
  limits.explore_all = true;
  return solve(board, initial_world(board), limits).endless;
}

}  // namespace game::solver
