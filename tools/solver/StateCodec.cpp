// Packing settled worlds: characters as slot, floor and rest tile; loose tiles as slots.
#include "tools/solver/StateCodec.h"

#include <cmath>

namespace game::solver {
namespace {

using platform::Vec3;

// Turns a settled world into a short byte key and back, so that equal boards give equal keys. Two
// characters of three bytes come first, then one byte per loose tile in Board::dynamic order.
// encode() refuses a world that is off the slots or floors; decode() puts everything on exact
// positions and derives the lifts from the switch bit. Slots share their byte with kDropped, so
// slot numbers have to stay below 255.
constexpr std::uint8_t kDropped = 0xff;
constexpr float kOnSlotTolerance = 1e-3f;
constexpr std::uint8_t kSecondFloorBit = 1;
constexpr std::uint8_t kOnWinBit = 2;
constexpr std::uint8_t kLiftOnBit = 4;  // in Zada's flags byte
constexpr int kCharacterBytes = 3;      // slot, flags, newest rest tile
constexpr int kLooseAt = 2 * kCharacterBytes;

// Slots are numbered within the tiles' own bounds (no margin): whatever rests, rests on a tile.
bool slot_of(const Board& b, const Vec3& p, int& slot) {
  // Adding a half before floor also rounds negative coordinates rightly: -0.9999 gives -1, where a
  // plain cast would give 0. The tolerance then accepts 2.0004 as slot 2 and rejects 2.01.
  const float rx = std::floor(p.x + 0.5f), rz = std::floor(p.z + 0.5f);
  if (std::fabs(p.x - rx) > kOnSlotTolerance || std::fabs(p.z - rz) > kOnSlotTolerance) return false;
  const int x = static_cast<int>(rx) - b.min_x - kBoardMargin;
  const int z = static_cast<int>(rz) - b.min_z - kBoardMargin;
  const int w = b.width - 2 * kBoardMargin;
  if (x < 0 || z < 0 || x >= w || z >= b.depth - 2 * kBoardMargin) return false;
  // Row by row: on a board 5 wide, x = 2 and z = 1 give slot 7, and slot_position gets them back
  // as 7 % 5 and 7 / 5.
  slot = x + z * w;
  return true;
}
Vec3 slot_position(const Board& b, int slot, float y) {
  const int w = b.width - 2 * kBoardMargin;
  return {static_cast<float>(slot % w + b.min_x + kBoardMargin), y,
          static_cast<float>(slot / w + b.min_z + kBoardMargin)};
}

}  // namespace

StateCodec::StateCodec(const Board& board) : board_(board), loose_(board.loose_count) {
  const int bytes = kCharacterBytes * 2 + loose_;
  // Rounds up to whole words, as the search compares keys by word: 3 loose tiles need 9 bytes and
  // get 16.
  key_bytes_ = (bytes + 7) / 8 * 8;
}

bool StateCodec::encode(const World& w, std::uint8_t* key) const {
  // Clears the padding too; leftover bytes there would make equal boards look different.
  std::memset(key, 0, static_cast<std::size_t>(key_bytes_));
  for (int c = 0; c < 2; ++c) {
    const CharacterState& ch = w.ch[static_cast<std::size_t>(c)];
    int cell = 0;
    if (!slot_of(board_, ch.pos, cell)) return false;
    std::uint8_t flags = 0;
    if (std::fabs(ch.pos.y - kSecondRestY) <= kOnSlotTolerance)
      flags |= kSecondFloorBit;
    else if (std::fabs(ch.pos.y - kGroundRestY) > kOnSlotTolerance)
      return false;
    if (ch.onWinPos) flags |= kOnWinBit;
    if (c == 0 && w.liftOnOff) flags |= kLiftOnBit;
    std::uint8_t* k = key + kCharacterBytes * c;
    k[0] = static_cast<std::uint8_t>(cell);
    k[1] = flags;
    // Shifts the two negative markers into the unsigned byte, so record 0 is stored as 2; decode()
    // subtracts the 2 again.
    k[2] = static_cast<std::uint8_t>(ch.newest + 2);  // kPartnerHit and kNoTile become 0 and 1
  }
  for (int i = 0; i < loose_; ++i) {
    const Vec3& p = w.dyn[static_cast<std::size_t>(i)];
    // Comes before the slot check because a dropped tile need not lie on a valid slot.
    if (p.y < 0.0f) {
      key[kLooseAt + i] = kDropped;
      continue;
    }
    int cell = 0;
    if (!slot_of(board_, p, cell) || std::fabs(p.y - kFloorStep) > kOnSlotTolerance) return false;
    key[kLooseAt + i] = static_cast<std::uint8_t>(cell);
  }
  return true;
}

void StateCodec::decode(const std::uint8_t* key, World& w) const {
  for (int c = 0; c < 2; ++c) {
    const std::uint8_t* k = key + kCharacterBytes * c;
    CharacterState& ch = w.ch[static_cast<std::size_t>(c)];
    ch.pos = slot_position(board_, k[0], (k[1] & kSecondFloorBit) ? kSecondRestY : kGroundRestY);
    ch.onWinPos = (k[1] & kOnWinBit) != 0;
    ch.newest = static_cast<std::int16_t>(k[2] - 2);
    ch.isFalling = false;
  }
  // Both flags come from one bit: on a settled board the lifts already stand where the switch
  // says.
  w.liftOnOff = w.isLifted = (key[1] & kLiftOnBit) != 0;
  for (int i = 0; i < loose_; ++i) {
    const std::uint8_t cell = key[kLooseAt + i];
    const TileInfo& t = board_.tiles[static_cast<std::size_t>(board_.dynamic[static_cast<std::size_t>(i)].record)];
    // The old place of a dropped tile is not in the key, so it goes below its build position; the
    // negative height makes encode() read it as dropped again.
    w.dyn[static_cast<std::size_t>(i)] = cell == kDropped
                                             ? Vec3(static_cast<float>(t.x), -kFloorStep, static_cast<float>(t.z))
                                             : slot_position(board_, cell, kFloorStep);
  }
  for (std::size_t i = static_cast<std::size_t>(loose_); i < board_.dynamic.size(); ++i) {
    const TileInfo& t = board_.tiles[static_cast<std::size_t>(board_.dynamic[i].record)];
    w.dyn[i] = Vec3(static_cast<float>(t.x), w.liftOnOff ? kFloorStep : 0.0f, static_cast<float>(t.z));
  }
  w.theyMet = w.isGameOver = false;
}

}  // namespace game::solver
