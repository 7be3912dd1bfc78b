// The search's store of states (see StateTable.h).
#include "game/rules/StateTable.h"

#include <algorithm>

namespace game::rules {
namespace {

constexpr std::size_t kFirstSlots = std::size_t{1} << 16;  // 256 KB: most hints and checks never grow it
// Grow when the index is this full; by this much.
constexpr std::size_t kFullNumerator = 85, kFullDenominator = 100;
constexpr std::size_t kGrowNumerator = 3, kGrowDenominator = 2;

std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ull;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebull;
  x ^= x >> 31;
  return x;
}

}  // namespace

StateTable::StateTable(int words) : words_(words) {
  slots_.assign(kFirstSlots, kEmpty);
}

std::size_t StateTable::bytes() const {
  return blocks_.size() * kBlockStates * static_cast<std::size_t>(words_) * sizeof(std::uint64_t) +
         slots_.capacity() * sizeof(std::uint32_t);
}

std::uint64_t StateTable::hash(const std::uint64_t* key) const {
  std::uint64_t h = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < words_; ++i) h = mix(h ^ key[i]);
  return h;
}

bool StateTable::same(const std::uint64_t* a, const std::uint64_t* b) const {
  if (words_ == 1) return a[0] == b[0];
  for (int i = 0; i < words_; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

std::uint64_t* StateTable::append(const std::uint64_t* key) {
  // A new block is written before it is read: no need to clear it (a short search would spend more
  // on clearing its first block than on searching).
  if ((count_ & kBlockMask) == 0)
    blocks_.push_back(
        std::unique_ptr<std::uint64_t[]>(new std::uint64_t[kBlockStates * static_cast<std::size_t>(words_)]));
  std::uint64_t* at = blocks_.back().get() + (count_ & kBlockMask) * static_cast<std::size_t>(words_);
  std::copy(key, key + words_, at);
  return at;
}

std::uint32_t StateTable::insert(const std::uint64_t* key, std::uint64_t h, bool& fresh) {
  if ((count_ + 1) * kFullDenominator > slots_.size() * kFullNumerator) grow();
  const std::uint32_t tag = tag_of(h);
  const std::size_t size = slots_.size();
  for (std::size_t at = home(h);; at = at + 1 == size ? 0 : at + 1) {
    const std::uint32_t slot = slots_[at];
    if (slot == kEmpty) {
      slots_[at] = tag | static_cast<std::uint32_t>(count_);
      append(key);
      fresh = true;
      return static_cast<std::uint32_t>(count_++);
    }
    if ((slot & ~kIndexMask) != tag) continue;
    const std::uint32_t index = slot & kIndexMask;
    if (same(key, this->key(index))) {
      fresh = false;
      return index;
    }
  }
}

std::uint32_t StateTable::find(const std::uint64_t* key) const {
  const std::uint64_t h = hash(key);
  const std::uint32_t tag = tag_of(h);
  const std::size_t size = slots_.size();
  for (std::size_t at = home(h);; at = at + 1 == size ? 0 : at + 1) {
    const std::uint32_t slot = slots_[at];
    if (slot == kEmpty) return kMissing;
    if ((slot & ~kIndexMask) == tag && same(key, this->key(slot & kIndexMask))) return slot & kIndexMask;
  }
}

void StateTable::grow() {
  std::vector<std::uint32_t> next(slots_.size() * kGrowNumerator / kGrowDenominator, kEmpty);
  slots_.swap(next);
  const std::size_t size = slots_.size();
  // The keys in their order: a walk through the blocks, writing each position where it belongs.
  for (std::size_t index = 0; index < count_; ++index) {
    const std::uint64_t h = hash(key(index));
    std::size_t at = home(h);
    while (slots_[at] != kEmpty) at = at + 1 == size ? 0 : at + 1;
    slots_[at] = tag_of(h) | static_cast<std::uint32_t>(index);
  }
}

}  // namespace game::rules
