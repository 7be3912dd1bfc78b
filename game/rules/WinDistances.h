// How far each board a player can reach on a level lies from its nearest win: one search of every
// board reachable from the level's start, then the distance of any of them is a look-up.
//
// Every position of a level in play is reachable from its start (undo gives back a state that was
// played, a restart the start), so the table answers for any of them; the hint from here reads it.
#pragma once

#include "game/rules/Board.h"
#include "game/rules/State.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include "platform/core/LibraryGaps.h"

namespace game::rules {

class StateKey;
class StateTable;

class WinDistances {
 public:
  // No win can be reached from the board any more.
  static constexpr int kNoWin = -1;
  // Most boards a table holds by default: some megabytes at most.
  static constexpr std::size_t kDefaultMaxStates = 4'000'000;

  enum class Status : std::uint8_t {
    Complete,  // every reachable board is in the table
    TooLarge,  // the level reaches more boards than allowed: the table holds nothing
    Stopped,   // the search was asked to stop: the table holds nothing
  };

  // Explores every board reachable from the start of `board` (at most `max_states`), then walks
  // back from the wins. `stop` is looked at now and then: a stop request ends the work early. The
  // table keeps its own copy of the board, so it may be made on one thread and read on another.
  static WinDistances explore(const Board& board, std::size_t max_states = kDefaultMaxStates,
                              platform::stop_token stop = {});

  WinDistances(WinDistances&&) noexcept;
  WinDistances& operator=(WinDistances&&) noexcept;
  ~WinDistances();

  Status status() const { return status_; }
  bool complete() const { return status_ == Status::Complete; }
  std::size_t states() const;
  std::size_t bytes() const;
  const Board& board() const { return *board_; }

  // Swipes to the nearest win from `state`: 0 once the characters have met, kNoWin when no win
  // can be reached (a fall included); nullopt when the table does not know the board (it is not
  // complete, or the board cannot be reached from the start).
  std::optional<int> distance(const State& state) const;

 private:
  explicit WinDistances(const Board& board);

  std::unique_ptr<Board> board_;
  Status status_ = Status::TooLarge;
  std::unique_ptr<StateKey> codec_;
  std::unique_ptr<StateTable> table_;
  std::unique_ptr<std::uint16_t[]> distance_;  // by table index; kUnreached for no win
};

}  // namespace game::rules
