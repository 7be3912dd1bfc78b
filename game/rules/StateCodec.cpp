// The state's bytes and text (see StateCodec.h): every field read is checked against its board.
#include "game/rules/StateCodec.h"

#include <fmt/format.h>

namespace game::rules {
namespace {

// These values are part of the stored layout, shared by the encoder and by the decoder's masks of
// known bits. Renumbering one changes what states already written mean.
constexpr std::uint8_t kOnWinBit = 1, kFallingBit = 2;
constexpr std::uint8_t kDroppedBit = 1;
constexpr std::uint8_t kSwitchBit = 1, kLiftedBit = 2, kMetBit = 4, kLostBit = 8;
// Heights a character can be at, in tenths: from far below the board (a fall) to the second floor.
constexpr int kLowestTenths = -1000, kHighestTenths = 100;
constexpr std::string_view kWho[2] = {"Zada", "Revu"};

// Splits values into bytes by shifting, so the layout is the same whatever the machine's byte
// order.
class Writer {
 public:
  void u8(unsigned v) { out.push_back(static_cast<std::uint8_t>(v)); }
  void u16(unsigned v) {
    u8(v & 0xff);
    u8((v >> 8) & 0xff);
  }
  // The mask keeps the low two's-complement half: -2 becomes 0xfffe and goes out as fe ff, which
  // Reader::i16 casts back to -2.
  void i16(int v) { u16(static_cast<unsigned>(v) & 0xffff); }
  void i32(std::int32_t v) {
    // Unsigned first, so the shift below brings in zeros and not copies of the sign.
    const auto u = static_cast<std::uint32_t>(v);
    u16(u & 0xffff);
    u16(u >> 16);
  }
  std::vector<std::uint8_t> out;
};

// Reads in order; the first fault is kept with the byte where it lies, and reads after it give 0.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  // Once a fault is set the position stops moving too, so callers can read a whole state straight
  // through and test for the fault at the end.
  unsigned u8(std::string_view what) {
    if (!error.empty()) return 0;
    if (at_ >= bytes_.size()) {
      fail(fmt::format("ends before {} ({} bytes in all)", what, bytes_.size()));
      return 0;
    }
    return bytes_[at_++];
  }
  unsigned u16(std::string_view what) {
    const unsigned lo = u8(what);
    // The low byte has its own statement because the operands of | may be evaluated in either
    // order, and two reads in one expression could swap the bytes. i32 does the same with its
    // halves.
    return lo | u8(what) << 8;
  }
  int i16(std::string_view what) { return static_cast<std::int16_t>(u16(what)); }
  std::int32_t i32(std::string_view what) {
    const unsigned lo = u16(what);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo) | static_cast<std::uint32_t>(u16(what)) << 16);
  }
  // A fault in the value read last.
  void fail(const std::string& why) {
    // The position is that of the last byte consumed, so a two-byte field is named by its high
    // byte: the first character's x lies in bytes 7 and 8 and is reported at 8.
    if (error.empty()) error = fmt::format("state byte {}: {}", at_ == 0 ? 0 : at_ - 1, why);
  }
  bool done() const { return at_ == bytes_.size(); }

  std::string error;

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
};

// Both ends are allowed. After an earlier fault the value may be a meaningless 0, but fail keeps
// the first message, so callers need no guard of their own.
void check_range(Reader& in, int value, int lo, int hi, std::string_view what, std::string_view unit = {}) {
  if (value < lo || value > hi)
    in.fail(fmt::format("{} {} is outside {} to {}{}", what, value, lo, hi,
                        unit.empty() ? "" : fmt::format(" ({})", unit)));
}

void check_flags(Reader& in, unsigned flags, unsigned known, std::string_view what) {
  // With known bits 3, flags 0x05 leave 0x04 and are refused.
  if (flags & ~known) in.fail(fmt::format("{} 0x{:02x} has unknown bits", what, flags));
}

}  // namespace

// Checks nothing and writes fields in exactly the order decode_state reads them, so the two must
// change together. The result is 30 bytes plus 3 for each loose tile.
std::vector<std::uint8_t> encode_state(const Board& board, const State& s) {
  Writer w;
  w.u8(kStateFormatVersion);
  // decode_state compares these with the board's full numbers, so a board has to keep its records
  // within 16 bits and the other four within 8.
  w.u16(static_cast<unsigned>(board.tiles.size()));
  w.u8(static_cast<unsigned>(board.dynamic.size()));
  w.u8(static_cast<unsigned>(board.loose_count));
  w.u8(static_cast<unsigned>(board.width));
  w.u8(static_cast<unsigned>(board.depth));
  for (const CharacterState& ch : s.ch) {
    w.i16(ch.x);
    w.i16(ch.y);
    w.i16(ch.z);
    w.i16(ch.rest);
    w.u8((ch.onWinPos ? kOnWinBit : 0u) | (ch.isFalling ? kFallingBit : 0u));
  }
  for (int i = 0; i < board.loose_count; ++i) {
    const LooseTileState& t = s.loose[static_cast<std::size_t>(i)];
    w.u8(static_cast<std::uint8_t>(t.x));
    w.u8(static_cast<std::uint8_t>(t.z));
    w.u8(t.dropped ? kDroppedBit : 0u);
  }
  w.i32(s.moves);
  w.u8((s.liftOnOff ? kSwitchBit : 0u) | (s.isLifted ? kLiftedBit : 0u) | (s.theyMet ? kMetBit : 0u) |
       (s.isGameOver ? kLostBit : 0u));
  return w.out;
}

// Fills a local state field by field and hands it over only if no fault was met, so a caller never
// sees a half-read one.
StateDecode decode_state(const Board& board, std::span<const std::uint8_t> bytes) {
  Reader in(bytes);
  StateDecode result;
  State s;
  const unsigned version = in.u8("the version");
  if (in.error.empty() && version != kStateFormatVersion)
    in.fail(fmt::format("version {} is not {}, the one this game reads", version, kStateFormatVersion));
  // A braced list is evaluated left to right, which keeps these reads in layout order; as
  // arguments of a function call they would have no fixed order.
  const unsigned fingerprint[5] = {in.u16("the board's records"), in.u8("the board's moving tiles"),
                                   in.u8("the board's loose tiles"), in.u8("the board's width"),
                                   in.u8("the board's depth")};
  const unsigned expected[5] = {static_cast<unsigned>(board.tiles.size()), static_cast<unsigned>(board.dynamic.size()),
                                static_cast<unsigned>(board.loose_count), static_cast<unsigned>(board.width),
                                static_cast<unsigned>(board.depth)};
  // All five numbers are already read, so a mismatch in any of them is reported at byte 6, the
  // last of the fingerprint.
  for (int i = 0; i < 5 && in.error.empty(); ++i)
    if (fingerprint[i] != expected[i])
      in.fail(fmt::format("made for another board ({} records, {} moving and {} loose tiles, {} x {} grid)",
                          fingerprint[0], fingerprint[1], fingerprint[2], fingerprint[3], fingerprint[4]));
  const int records = static_cast<int>(board.tiles.size());
  for (std::size_t c = 0; c < 2; ++c) {
    CharacterState& ch = s.ch[c];
    const std::string who(kWho[c]);
    ch.x = static_cast<std::int16_t>(in.i16(who + "'s x"));
    check_range(in, ch.x, 0, (board.width - 1) * static_cast<int>(kTenth), who + "'s x", "tenths on the grid");
    ch.y = static_cast<std::int16_t>(in.i16(who + "'s height"));
    check_range(in, ch.y, kLowestTenths, kHighestTenths, who + "'s height", "tenths");
    ch.z = static_cast<std::int16_t>(in.i16(who + "'s z"));
    check_range(in, ch.z, 0, (board.depth - 1) * static_cast<int>(kTenth), who + "'s z", "tenths on the grid");
    ch.rest = static_cast<std::int16_t>(in.i16(who + "'s rest tile"));
    // The negative marks from kPartnerHit up are legal rest values; only 0 and above is an index
    // into the board's records.
    check_range(in, ch.rest, kPartnerHit, records - 1, who + "'s rest tile");
    // The error test has to come first: an index out of range is already stored in ch.rest, and
    // only the fault just recorded keeps it from reaching board.tiles.
    if (in.error.empty() && ch.rest >= 0 && !board.tiles[static_cast<std::size_t>(ch.rest)].builds)
      in.fail(fmt::format("{}'s rest tile {} is a Slot record, not a tile", who, ch.rest));
    const unsigned flags = in.u8(who + "'s flags");
    check_flags(in, flags, kOnWinBit | kFallingBit, who + "'s flags");
    ch.onWinPos = flags & kOnWinBit;
    ch.isFalling = flags & kFallingBit;
  }
  // The count comes from the board and not from the bytes, so damaged input cannot push the index
  // further.
  for (int i = 0; i < board.loose_count; ++i) {
    LooseTileState& t = s.loose[static_cast<std::size_t>(i)];
    const std::string what = fmt::format("loose tile {}", i);
    // The byte is taken as signed, so 0xff reads as -1 and fails the lower bound.
    const int x = static_cast<std::int8_t>(in.u8(what + "'s x"));
    check_range(in, x, 0, board.width - 1, what + "'s x", "slot on the grid");
    const int z = static_cast<std::int8_t>(in.u8(what + "'s z"));
    check_range(in, z, 0, board.depth - 1, what + "'s z", "slot on the grid");
    const unsigned flags = in.u8(what + "'s flags");
    check_flags(in, flags, kDroppedBit, what + "'s flags");
    t = {static_cast<std::int8_t>(x), static_cast<std::int8_t>(z), (flags & kDroppedBit) != 0};
  }
  s.moves = in.i32("the moves");
  // Four ff bytes, for example, read as -1.
  if (in.error.empty() && s.moves < 0) in.fail(fmt::format("moves {} is negative", s.moves));
  const unsigned flags = in.u8("the board's flags");
  check_flags(in, flags, kSwitchBit | kLiftedBit | kMetBit | kLostBit, "the board's flags");
  s.liftOnOff = flags & kSwitchBit;
  s.isLifted = flags & kLiftedBit;
  s.theyMet = flags & kMetBit;
  s.isGameOver = flags & kLostBit;
  // The clock's lift watch brings the lifts to the switch before a swipe settles, but stops once
  // the game is over, so only then may the two differ.
  if (in.error.empty() && !s.isGameOver && s.isLifted != s.liftOnOff)
    in.fail("the lifts stand against the switch, which only a lost level leaves so");
  // Missing bytes are caught by the reads themselves; this catches extra ones, which would
  // otherwise pass unnoticed behind a valid state.
  if (in.error.empty() && !in.done()) in.fail(fmt::format("{} bytes more than a state holds", bytes.size()));
  if (!in.error.empty()) {
    result.error = in.error;
    return result;
  }
  result.state = s;
  return result;
}

std::string state_to_text(const Board& board, const State& state) {
  std::string text;
  // The zero padding is needed: 5 must come out as 05, since state_from_text takes the digits in
  // pairs.
  for (const std::uint8_t b : encode_state(board, state)) text += fmt::format("{:02x}", b);
  return text;
}

// Faults in the text are reported by character, those found after conversion by byte. Empty text
// gives no bytes and fails in decode_state at the version.
StateDecode state_from_text(const Board& board, std::string_view text) {
  StateDecode result;
  // An even length also lets the loop below read text[i + 1] without a bounds test.
  if (text.size() % 2 != 0) {
    result.error = fmt::format("state text: {} characters, an odd number (two hex digits a byte)", text.size());
    return result;
  }
  auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) {
      // Names the first bad character of the pair, counted from 0: "0g" reports character 1.
      result.error = fmt::format("state text character {}: not a hex digit", hi < 0 ? i : i + 1);
      return result;
    }
    // Digits a and 7 give 10 * 16 + 7 = 167, which is 0xa7.
    bytes.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
  }
  return decode_state(board, bytes);
}

}  // namespace game::rules
