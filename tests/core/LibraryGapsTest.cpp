// The stand-ins for standard pieces an older library lacks give what the standard ones give.
#include "platform/core/LibraryGaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace {

// The standard function supplies the expected result, so no values are written down here. The
// texts cover trailing letters, overflow, infinities, a leading blank or plus sign, hexadecimal
// prefixes and empty input.
TEST(LibraryGaps, NumberReadingMatchesFromChars) {
  const std::string_view cases[] = {"1.5", "-0.25", "1e3", "42", "0.1", "1.5abc", "7.",   ".5",  "1e999", "-1e999",
                                    "inf", "-nan",  "",    " 1", "+1",  "0x10",   "-0x1", "abc", "-",     "e5"};
  for (std::string_view text : cases) {
    // No text reads as -7, so a result that was never written shows up as a difference.
    double expected = -7.0, got = -7.0;
    const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
    const auto have = platform::from_chars_by_strtod(text.data(), text.data() + text.size(), got);
    EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
    if (want.ec == std::errc::invalid_argument) continue;
    EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
    // For overflow such as "1e999" the error and the end position must agree; the value is not
    // compared.
    if (want.ec != std::errc{}) continue;
    // NaN is unequal even to itself, so it needs its own check.
    if (std::isnan(expected)) {
      EXPECT_TRUE(std::isnan(got)) << text;
    } else {
      EXPECT_EQ(got, expected) << '"' << text << '"';
    }
  }
}

TEST(LibraryGaps, BitCastKeepsTheBits) {
  EXPECT_EQ(platform::bit_cast<std::uint32_t>(1.0f), 0x3f800000u);
  EXPECT_EQ(platform::bit_cast<float>(0xc0000000u), -2.0f);
}

}  // namespace
