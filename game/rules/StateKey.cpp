// The search's packed keys (see StateKey.h).
#include "game/rules/StateKey.h"

#include <bit>

namespace game::rules {
namespace {

using platform::Vec3;

constexpr int kWordBits = 64;

// Bits that hold 0 to values - 1: 64 values need 6, 65 need 7. A single value still takes one bit,
// so no field is empty.
int bits_for(int values) {
  return values <= 1 ? 1 : static_cast<int>(std::bit_width(static_cast<unsigned>(values - 1)));
}

}  // namespace

// The layout follows from the board alone, so keys can be compared or decoded only with the same
// board. The board is held by reference and must outlive this object.
StateKey::StateKey(const Board& board) : board_(board) {
  inner_x_ = board.min_x + kBoardMargin;
  inner_z_ = board.min_z + kBoardMargin;
  inner_width_ = board.width - 2 * kBoardMargin;
  inner_depth_ = board.depth - 2 * kBoardMargin;
  const int cells = inner_width_ * inner_depth_;
  const int rests = static_cast<int>(board.tiles.size()) + 2;  // kPartnerHit and kNoTile too
  for (int c = 0; c < 2; ++c) {
    cell_[c] = add(bits_for(cells));
    upper_[c] = add(1);
    win_[c] = add(1);
    rest_[c] = add(bits_for(rests));
  }
  lift_ = add(1);
  // The extra value, equal to the number of cells, marks a dropped tile: 64 cells make 65 values
  // and take 7 bits.
  for (int i = 0; i < board.loose_count; ++i) loose_[i] = add(bits_for(cells + 1));  // + "dropped"
  words_ = (used_ + kWordBits - 1) / kWordBits;
}

StateKey::Field StateKey::add(int bits) {
  // A field never straddles two words: with 60 bits used, a 7-bit field starts at bit 64, word 1,
  // and the 4 bits skipped stay zero.
  if (used_ % kWordBits + bits > kWordBits) used_ = (used_ / kWordBits + 1) * kWordBits;
  const Field f{used_ / kWordBits, used_ % kWordBits, bits};
  used_ += bits;
  return f;
}

namespace {

// Only sets bits, so the key must start cleared and the value must fit its field, or it spills
// into the next one.
void put(std::uint64_t* key, int word, int shift, std::uint64_t value) {
  key[word] |= value << shift;
}

std::uint64_t get(const std::uint64_t* key, int word, int shift, int bits) {
  // Shifting a 64-bit value by 64 is undefined, so a full-word field gets its mask separately.
  const std::uint64_t mask = bits == kWordBits ? ~0ull : (1ull << bits) - 1;
  return (key[word] >> shift) & mask;
}

}  // namespace

// On false the key may be partly filled and must not be used.
bool StateKey::encode(const ClockBoard& w, std::uint64_t* key) const {
  for (int i = 0; i < kMaxKeyWords; ++i) key[i] = 0;
  // A board at rest is exactly on its slots and floors (every step ends snapped, every move on its
  // target), so whole coordinates are compared exactly.
  auto slot_of = [&](const Vec3& p, int& slot) {
    const int x = static_cast<int>(p.x), z = static_cast<int>(p.z);
    // The cast drops the fraction, so 3.5 becomes 3 and fails the comparison.
    if (static_cast<float>(x) != p.x || static_cast<float>(z) != p.z) return false;
    const int ix = x - inner_x_, iz = z - inner_z_;
    if (ix < 0 || iz < 0 || ix >= inner_width_ || iz >= inner_depth_) return false;
    // With an inner width of 8, column 3 of row 2 is slot 19; decode gets them back as 19 % 8 and
    // 19 / 8.
    slot = ix + iz * inner_width_;
    return true;
  };
  for (int c = 0; c < 2; ++c) {
    const ClockCharacter& ch = w.ch[static_cast<std::size_t>(c)];
    int slot = 0;
    if (!slot_of(ch.pos, slot)) return false;
    const bool upper = ch.pos.y == kSecondRestY;
    if (!upper && ch.pos.y != kGroundRestY) return false;
    put(key, cell_[c].word, cell_[c].shift, static_cast<std::uint64_t>(slot));
    put(key, upper_[c].word, upper_[c].shift, upper ? 1u : 0u);
    put(key, win_[c].word, win_[c].shift, ch.onWinPos ? 1u : 0u);
    // The shift by 2 makes the negative marks storable; decode takes it off again.
    put(key, rest_[c].word, rest_[c].shift, static_cast<std::uint64_t>(ch.rest + 2));
  }
  put(key, lift_.word, lift_.shift, w.liftOnOff ? 1u : 0u);
  const int dropped = inner_width_ * inner_depth_;
  for (int i = 0; i < board_.loose_count; ++i) {
    const Vec3& p = w.dyn[static_cast<std::size_t>(i)];
    int slot = dropped;
    // A tile below zero keeps the dropped value wherever it lies, so boards differing only there
    // share a key. Any other must stand exactly at kFloorStep on a slot.
    if (p.y >= 0.0f && (p.y != kFloorStep || !slot_of(p, slot))) return false;
    put(key, loose_[i].word, loose_[i].shift, static_cast<std::uint64_t>(slot));
  }
  return true;
}

// Leaves the move count as it was; StateGraph sets it after the call.
void StateKey::decode(const std::uint64_t* key, ClockBoard& w) const {
  auto at = [&](int slot, float y) {
    return Vec3(static_cast<float>(slot % inner_width_ + inner_x_), y,
                static_cast<float>(slot / inner_width_ + inner_z_));
  };
  for (int c = 0; c < 2; ++c) {
    ClockCharacter& ch = w.ch[static_cast<std::size_t>(c)];
    const int slot = static_cast<int>(get(key, cell_[c].word, cell_[c].shift, cell_[c].bits));
    const bool upper = get(key, upper_[c].word, upper_[c].shift, 1) != 0;
    ch.pos = at(slot, upper ? kSecondRestY : kGroundRestY);
    ch.onWinPos = get(key, win_[c].word, win_[c].shift, 1) != 0;
    ch.rest = static_cast<std::int16_t>(static_cast<int>(get(key, rest_[c].word, rest_[c].shift, rest_[c].bits)) - 2);
    ch.isFalling = false;
  }
  w.liftOnOff = w.isLifted = get(key, lift_.word, lift_.shift, 1) != 0;
  const int dropped = inner_width_ * inner_depth_;
  for (int i = 0; i < board_.loose_count; ++i) {
    const int slot = static_cast<int>(get(key, loose_[i].word, loose_[i].shift, loose_[i].bits));
    const TileInfo& t = board_.tiles[static_cast<std::size_t>(board_.dynamic[static_cast<std::size_t>(i)].record)];
    // The place where a dropped tile fell is not in the key, so it goes below its record's own
    // slot, where encode again sees it as dropped.
    w.dyn[static_cast<std::size_t>(i)] =
        slot == dropped ? Vec3(static_cast<float>(t.x), -kFloorStep, static_cast<float>(t.z)) : at(slot, kFloorStep);
  }
  // Entries after the loose tiles are the lifts; their height is derived from the switch.
  for (std::size_t i = static_cast<std::size_t>(board_.loose_count); i < board_.dynamic.size(); ++i) {
    const TileInfo& t = board_.tiles[static_cast<std::size_t>(board_.dynamic[i].record)];
    w.dyn[i] = Vec3(static_cast<float>(t.x), w.liftOnOff ? kFloorStep : 0.0f, static_cast<float>(t.z));
  }
  w.theyMet = w.isGameOver = false;
}

}  // namespace game::rules
