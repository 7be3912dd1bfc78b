// Distances to the nearest win over a level's reachable boards (see WinDistances.h): a breadth-first
// walk forward from the start keeps each board's four swipes, then a breadth-first walk backward
// from the boards one swipe from a win gives every board its distance.
#include "game/rules/WinDistances.h"

#include "game/rules/Rules.h"
#include "game/rules/StateKey.h"
#include "game/rules/StateTable.h"
#include "game/rules/SwipeClock.h"

#include <algorithm>
#include <array>
#include <vector>

namespace game::rules {
namespace {

constexpr std::array<MoveDir, 4> kDirs = {MoveDir::Up, MoveDir::Right, MoveDir::Down, MoveDir::Left};
// What a swipe leads to besides a stored board.
constexpr std::uint32_t kWinEdge = 0xFFFF'FFFEu;   // the characters meet, nobody falls
constexpr std::uint32_t kDeadEdge = 0xFFFF'FFFFu;  // a fall, a ride that never ends, or a board off its slots
constexpr std::uint16_t kUnreached = 0xFFFF;
constexpr std::uint16_t kFarthest = kUnreached - 1;
// Boards expanded between two looks at the stop request.
constexpr std::size_t kStopCheckEvery = 4096;

using Key = std::array<std::uint64_t, kMaxKeyWords>;

// The stored boards that lead to each board, in one block: those of board t are
// `from[first[t]]` to `from[first[t + 1]]`.
struct Predecessors {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> from;
};

Predecessors predecessors(const std::vector<std::uint32_t>& edges, std::size_t states) {
  Predecessors p;
  p.first.assign(states + 1, 0);
  for (const std::uint32_t to : edges)
    if (to < states) ++p.first[to + 1];
  for (std::size_t t = 0; t < states; ++t) p.first[t + 1] += p.first[t];
  p.from.resize(p.first[states]);
  std::vector<std::uint32_t> at(p.first.begin(), p.first.end() - 1);
  for (std::size_t e = 0; e < edges.size(); ++e)
    if (edges[e] < states) p.from[at[edges[e]]++] = static_cast<std::uint32_t>(e / kDirs.size());
  return p;
}

}  // namespace

WinDistances::WinDistances(const Board& board) : board_(std::make_unique<Board>(board)) {}
WinDistances::WinDistances(WinDistances&&) noexcept = default;
WinDistances& WinDistances::operator=(WinDistances&&) noexcept = default;
WinDistances::~WinDistances() = default;

std::size_t WinDistances::states() const {
  return complete() ? table_->size() : 0;
}

std::size_t WinDistances::bytes() const {
  return complete() ? table_->bytes() + table_->size() * sizeof(std::uint16_t) : 0;
}

WinDistances WinDistances::explore(const Board& board, std::size_t max_states, platform::stop_token stop) {
  WinDistances out(board);
  const Board& b = *out.board_;
  const Rules rules(b);
  out.codec_ = std::make_unique<StateKey>(b);
  out.table_ = std::make_unique<StateTable>(out.codec_->words());
  const StateKey& codec = *out.codec_;
  StateTable& table = *out.table_;
  const auto give_up = [&out](Status why) {
    out.status_ = why;
    out.table_.reset();
    return std::move(out);
  };

  ClockBoard base;
  ClockBoard w;
  Key key{};
  unpack(b, start_state(b), base);
  if (!codec.encode(base, key.data())) return give_up(Status::TooLarge);
  bool fresh = false;
  table.insert(key.data(), fresh);
  const std::size_t limit = std::min(max_states, StateTable::kMaxStates);
  const std::size_t moving = b.dynamic.size();

  // Forward: every stored board's four swipes, in the order the boards were found.
  std::vector<std::uint32_t> edges;
  for (std::size_t s = 0; s < table.size(); ++s) {
    if (s % kStopCheckEvery == 0 && stop.stop_requested()) return give_up(Status::Stopped);
    codec.decode(table.key(s), base);
    for (const MoveDir dir : kDirs) {
      copy_board(w, base, moving);
      const Outcome outcome = play_on_clock(rules, w, dir, nullptr, nullptr);
      if (outcome == Outcome::Ignored || outcome == Outcome::Endless || w.isGameOver) {
        edges.push_back(kDeadEdge);
      } else if (w.theyMet) {
        edges.push_back(kWinEdge);
      } else if (!codec.encode(w, key.data())) {
        edges.push_back(kDeadEdge);
      } else {
        if (table.size() >= limit) return give_up(Status::TooLarge);
        edges.push_back(table.insert(key.data(), fresh));
      }
    }
  }

  // Backward: the boards one swipe from a win first, then each board's predecessors a swipe further.
  const std::size_t n = table.size();
  const Predecessors pred = predecessors(edges, n);
  out.distance_ = std::make_unique<std::uint16_t[]>(n);
  std::fill(out.distance_.get(), out.distance_.get() + n, kUnreached);
  std::vector<std::uint32_t> queue;
  for (std::size_t s = 0; s < n; ++s) {
    const auto* four = edges.data() + s * kDirs.size();
    if (std::find(four, four + kDirs.size(), kWinEdge) != four + kDirs.size()) {
      out.distance_[s] = 1;
      queue.push_back(static_cast<std::uint32_t>(s));
    }
  }
  edges = {};
  for (std::size_t q = 0; q < queue.size(); ++q) {
    const std::uint32_t t = queue[q];
    const std::uint16_t next = std::min<std::uint16_t>(kFarthest, static_cast<std::uint16_t>(out.distance_[t] + 1));
    for (std::uint32_t i = pred.first[t]; i < pred.first[t + 1]; ++i) {
      const std::uint32_t s = pred.from[i];
      if (out.distance_[s] != kUnreached) continue;
      out.distance_[s] = next;
      queue.push_back(s);
    }
  }
  out.status_ = Status::Complete;
  return out;
}

std::optional<int> WinDistances::distance(const State& state) const {
  if (!complete()) return std::nullopt;
  if (state.isGameOver || state.ch[0].isFalling || state.ch[1].isFalling) return kNoWin;
  if (state.theyMet) return 0;
  ClockBoard w;
  unpack(*board_, state, w);
  Key key{};
  if (!codec_->encode(w, key.data())) return std::nullopt;
  const std::uint32_t index = table_->find(key.data());
  if (index == StateTable::kMissing) return std::nullopt;
  const std::uint16_t d = distance_[index];
  return d == kUnreached ? kNoWin : static_cast<int>(d);
}

}  // namespace game::rules
