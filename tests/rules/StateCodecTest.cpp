// The state's bytes and text: what is written reads back the same, and damaged input is refused
// with one line saying what is wrong and where, never taken for a state.
#include "RulesFixtures.h"

#include "game/rules/StateCodec.h"

#include <gtest/gtest.h>

namespace game::rules {
namespace {

using testing::Table;

constexpr const char* kBoard = "Z obo * oB\nR o s L oB\n";

TEST(StateCodec, StatesReadBackAsTheyWereWritten) {
  Table t(kBoard);
  std::vector<State> states = {t.state()};
  for (const char* moves : {"R", "R", "R", "L", "U"}) {
    t.script(moves);
    states.push_back(t.state());
  }
  for (const State& s : states) {
    const StateDecode bytes = decode_state(t.board, encode_state(t.board, s));
    ASSERT_TRUE(bytes) << bytes.error;
    EXPECT_EQ(*bytes.state, s);
    const StateDecode text = state_from_text(t.board, state_to_text(t.board, s));
    ASSERT_TRUE(text) << text.error;
    EXPECT_EQ(*text.state, s);
  }
}

// Byte offsets of the layout: version 0, board fingerprint 1-6, Zada 7-15 (x 7, y 9, z 11,
// rest 13, flags 15), Revu 16-24, the loose tile 25-27, moves 28-31, board flags 32.
struct Damage {
  const char* name;
  std::size_t at;        // byte to change, or past the end to cut the bytes there
  int value;             // the new value, or -1 to cut
  const char* expected;  // the error line, in full
};

class Damaged : public ::testing::TestWithParam<Damage> {};

TEST_P(Damaged, IsRefusedWithOneLineNamingIt) {
  const Damage& d = GetParam();
  Table t(kBoard);
  std::vector<std::uint8_t> bytes = encode_state(t.board, t.state());
  ASSERT_EQ(bytes.size(), 33u);
  if (d.value < 0)
    bytes.resize(d.at);
  else
    bytes[d.at] = static_cast<std::uint8_t>(d.value);
  const StateDecode r = decode_state(t.board, bytes);
  EXPECT_FALSE(r);
  EXPECT_EQ(r.error, d.expected);
  EXPECT_EQ(r.error.find('\n'), std::string::npos);
}

const Damage kDamage[] = {
    {"Empty", 0, -1, "state byte 0: ends before the version (0 bytes in all)"},
    {"Cut", 20, -1, "state byte 19: ends before Revu's z (20 bytes in all)"},
    {"Version", 0, 7, "state byte 0: version 7 is not 1, the one this game reads"},
    {"OtherBoard", 3, 9, "state byte 6: made for another board (13 records, 9 moving and 1 loose tiles, 11 x 8 grid)"},
    {"OffTheGrid", 8, 0x40, "state byte 8: Zada's x 16414 is outside 0 to 100 (tenths on the grid)"},
    {"TooHigh", 9, 0x7f, "state byte 10: Zada's height 127 is outside -1000 to 100 (tenths)"},
    {"RestTile", 14, 0x7f, "state byte 14: Zada's rest tile 32767 is outside -2 to 12"},
    {"UnknownFlag", 15, 0x10, "state byte 15: Zada's flags 0x10 has unknown bits"},
    {"LooseTile", 25, 30, "state byte 25: loose tile 0's x 30 is outside 0 to 10 (slot on the grid)"},
    {"NegativeMoves", 31, 0x80, "state byte 31: moves -2147483648 is negative"},
    {"LiftsAgainstSwitch", 32, 2,
     "state byte 32: the lifts stand against the switch, which only a lost level leaves so"},
};

INSTANTIATE_TEST_SUITE_P(StateCodec, Damaged, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StateCodec, ExtraBytesAndBadTextAreRefused) {
  Table t(kBoard);
  std::vector<std::uint8_t> bytes = encode_state(t.board, t.state());
  bytes.push_back(0);
  EXPECT_EQ(decode_state(t.board, bytes).error, "state byte 32: 34 bytes more than a state holds");
  const std::string text = state_to_text(t.board, t.state());
  EXPECT_EQ(state_from_text(t.board, text.substr(1)).error,
            "state text: 65 characters, an odd number (two hex digits a byte)");
  EXPECT_EQ(state_from_text(t.board, "0g" + text.substr(2)).error, "state text character 1: not a hex digit");
}

}  // namespace
}  // namespace game::rules
