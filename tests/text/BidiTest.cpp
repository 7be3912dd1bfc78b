// Right-to-left preparation: visual order with embedded Latin and digits, mirroring, Arabic shaping.
#include "platform/text/Bidi.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

struct BidiCase {
  const char* label;
  std::string logical;
  std::string visual;
};

TEST(Bidi, VisualOrderOfRightToLeftText) {
  const BidiCase cases[] = {
      // Hebrew letters reverse; the Latin word and the number keep their reading order.
      {"Hebrew with Latin and digits", "\u05E9\u05DC\u05D5\u05DD abc 123", "abc 123 \u05DD\u05D5\u05DC\u05E9"},
      {"a decimal number stays whole", "\u05D0 1.5 \u05D1", "\u05D1 1.5 \u05D0"},
      {"brackets are mirrored", "(\u05E9\u05DC\u05D5\u05DD)", "(\u05DD\u05D5\u05DC\u05E9)"},
      {"each line on its own", "\u05D0\u05D1\nabc", "\u05D1\u05D0\nabc"},
      // Arabic letters also take their joined forms: "المستوى" becomes isolated alef, initial lam ...
      {"Arabic with digits and Latin", "\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12 ABC",
       "ABC 12 \uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D"},
      {"lam-alef ligature leaves no filler", "\u0644\u0627", "\uFEFB"},
      {"Latin alone is unchanged", "Level 3", "Level 3"},
      {"empty", "", ""},
  };
  for (const BidiCase& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(prepare_rtl(c.logical), c.visual);
  }
}

TEST(Bidi, TextThatIsNotUtf8ComesBackUnchanged) {
  EXPECT_EQ(prepare_rtl("a\xFF\xFE"), "a\xFF\xFE");
}

TEST(Bidi, RightToLeftLanguages) {
  EXPECT_TRUE(is_right_to_left_language("Arabic"));
  EXPECT_TRUE(is_right_to_left_language("Hebrew"));
  EXPECT_FALSE(is_right_to_left_language("English"));
  EXPECT_FALSE(is_right_to_left_language("arabic"));
}

}  // namespace
