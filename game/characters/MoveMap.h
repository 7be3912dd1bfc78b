// What a character was before each counted move (where it stood, what it rested on), keyed by move
// number: a sorted flat map with room reserved up front, so recording a move in play does not allocate.
#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace game {

template <class Value>
class MoveMapOf {
 public:
  using Entry = std::pair<int, Value>;
  using iterator = typename std::vector<Entry>::iterator;
  static constexpr std::size_t kReservedMoves = 256;

  MoveMapOf() { entries_.reserve(kReservedMoves); }

  Value& operator[](int move) {
    auto it = lower(move);
    if (it == entries_.end() || it->first != move) it = entries_.insert(it, Entry{move, Value{}});
    return it->second;
  }
  iterator find(int move) {
    auto it = lower(move);
    return it != entries_.end() && it->first == move ? it : entries_.end();
  }
  // The position recorded for `move`; std::out_of_range when the move was never recorded.
  const Value& at(int move) const {
    auto it =
        std::lower_bound(entries_.begin(), entries_.end(), move, [](const Entry& e, int key) { return e.first < key; });
    if (it == entries_.end() || it->first != move) throw std::out_of_range("no position recorded for that move");
    return it->second;
  }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  void erase(iterator it) { entries_.erase(it); }
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

 private:
  iterator lower(int move) {
    return std::lower_bound(entries_.begin(), entries_.end(), move,
                            [](const Entry& e, int key) { return e.first < key; });
  }
  std::vector<Entry> entries_;
};

using MoveMap = MoveMapOf<platform::Vec3>;

}  // namespace game
