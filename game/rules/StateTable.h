// The search's store of packed states: every key once, in the order they were added (the search
// walks its levels in that order), found again through a compact open-addressing index.
//
// Keys lie in fixed blocks (no slack of a doubling array); the index holds 32 bits a state: a
// 25-bit position in the store and 7 bits of the key's hash, which spare most visits to the keys.
// It grows by half when it is 85% full, so it stays between 57% and 85% full.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace game::rules {

class StateTable {
 public:
  // Most states the index can tell apart (25 bits of position).
  static constexpr std::size_t kMaxStates = (1u << 25) - 1;

  explicit StateTable(int words);

  std::size_t size() const { return count_; }
  int words() const { return words_; }
  const std::uint64_t* key(std::size_t index) const {
    return blocks_[index >> kBlockShift].get() + (index & kBlockMask) * static_cast<std::size_t>(words_);
  }
  // Memory held: the key blocks and the index.
  std::size_t bytes() const;
  // Whether one more state fits.
  bool full() const { return count_ >= kMaxStates; }

  // The position of `key`, adding it when new (`fresh` tells which). The table must not be full.
  std::uint32_t insert(const std::uint64_t* key, bool& fresh) { return insert(key, hash(key), fresh); }
  // The same with the key's hash already taken (`hash`), after `prefetch` asked for its slot.
  std::uint32_t insert(const std::uint64_t* key, std::uint64_t h, bool& fresh);
  // The position of `key`, or kMissing when it was never added.
  static constexpr std::uint32_t kMissing = ~0u;
  std::uint32_t find(const std::uint64_t* key) const;
  std::uint64_t hash(const std::uint64_t* key) const;
  void prefetch(std::uint64_t h) const { __builtin_prefetch(slots_.data() + home(h)); }
  // After `prefetch`: asks for the key that the home slot's tag points to, if it matches.
  void prefetch_key(std::uint64_t h) const {
    const std::uint32_t slot = slots_[home(h)];
    if (slot != kEmpty && (slot & ~kIndexMask) == tag_of(h)) __builtin_prefetch(key(slot & kIndexMask));
  }

 private:
  static constexpr int kBlockShift = 16;
  static constexpr std::size_t kBlockStates = std::size_t{1} << kBlockShift;
  static constexpr std::size_t kBlockMask = kBlockStates - 1;
  static constexpr int kIndexBits = 25;
  static constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1;
  static constexpr std::uint32_t kEmpty = ~0u;

  std::size_t home(std::uint64_t h) const {
    return static_cast<std::size_t>(((h >> 32) * slots_.size()) >> 32);  // the index stays below 2^32 slots
  }
  static std::uint32_t tag_of(std::uint64_t h) { return static_cast<std::uint32_t>(h & 0x7f) << kIndexBits; }
  bool same(const std::uint64_t* a, const std::uint64_t* b) const;
  std::uint64_t* append(const std::uint64_t* key);
  void grow();

  int words_;
  std::size_t count_ = 0;
  std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;
  std::vector<std::uint32_t> slots_;  // (hash tag << kIndexBits | position), or kEmpty
};

}  // namespace game::rules
