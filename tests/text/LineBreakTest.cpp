// Line breaking of interface text: spaces, newlines, Chinese and Japanese between characters,
// and the punctuation that must not start or end a line.
#include "platform/text/LineBreak.h"
#include "platform/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

// Every character is one unit wide, but CJK ones two (as they are about twice a Latin letter).
float advance(char32_t c) {
  // Every width in the cases below is counted in these units: "one two" is 7 and "おはなし" is 8.
  return is_cjk_breakable(c) ? 2.0f : 1.0f;
}

// Decodes the text, breaks it and encodes each line again, so the cases can be written as ordinary
// UTF-8 strings. The decoding is the lossy one: malformed bytes would turn up as replacement
// characters in the lines.
std::vector<std::string> lines_of(const std::string& text, float width) {
  std::vector<std::string> out;
  for (const std::u32string& line : break_lines(decode_utf8_lossy(text), width, advance)) out.push_back(to_utf8(line));
  return out;
}

struct BreakCase {
  const char* label;
  std::string text;
  // Zero means no wrapping; newlines still break then.
  float width;
  std::vector<std::string> lines;
};

// Two rules meet in these cases: fill the line as far as the width allows, then move back to a
// place where a break is permitted. "すごい!" at width 6 shows both: three kana fill the line, "!"
// would make it 7 and may not start a line, so the break moves before "い". For right-to-left text
// in visual order the filling starts at the right end, so at width 5 the last two words form the
// first line.
TEST(LineBreak, GreedyLinesByTheSharedRule) {
  const BreakCase cases[] = {
      {"no wrap width keeps one line", "one two three", 0.0f, {"one two three"}},
      {"fits exactly", "one two", 7.0f, {"one two"}},
      {"breaks at the last space that fits, dropping it", "one two three", 8.0f, {"one two", "three"}},
      {"a word wider than the line overflows alone", "a extraordinary b", 5.0f, {"a", "extraordinary", "b"}},
      {"newlines always break, spaces before them stay", "ab \ncd", 0.0f, {"ab ", "cd"}},
      {"an empty text is one empty line", "", 10.0f, {""}},
      {"Latin letters never break inside a word", "abcdefghij", 4.0f, {"abcdefghij"}},
      {"Japanese breaks between any two kana or ideographs",
       "おはなしをもういちど",
       8.0f,
       {"おはなし", "をもうい", "ちど"}},
      {"Chinese breaks between ideographs", "再看一遍故事", 6.0f, {"再看一", "遍故事"}},
      {"a full stop never starts a line: it takes the character before along",
       "ふたりが会う。",
       12.0f,
       {"ふたりが会", "う。"}},
      {"a comma and a closing bracket stay with the word before", "「はい」、どうぞ", 10.0f, {"「はい」、", "どうぞ"}},
      {"an opening bracket goes with what follows", "あいう「えお」", 8.0f, {"あいう", "「えお」"}},
      {"small kana and the long mark stay with the kana before", "ゲームスタート", 6.0f, {"ゲーム", "スター", "ト"}},
      {"a Latin word in Japanese breaks at its CJK neighbours", "ザダとRevuが会う", 8.0f, {"ザダと", "Revuが会", "う"}},
      {"Latin punctuation after CJK stays with the character before", "すごい!", 6.0f, {"すご", "い!"}},
      {"Japanese with spaces breaks at them as well", "お話を もう一度", 8.0f, {"お話を", "もう一度"}},
      {"ideographic space is a CJK character", "あ　い", 4.0f, {"あ　", "い"}},
      {"a supplementary-plane ideograph breaks like the others", "𠀋𠀋𠀋", 4.0f, {"𠀋𠀋", "𠀋"}},
      // Right-to-left text comes in visual order: its first words are at the right end.
      {"right-to-left text keeps its first words on the first line", "דד גג בב אא", 5.0f, {"בב אא", "דד גג"}},
      {"right-to-left paragraphs keep their order", "בב אא\nדד גג", 0.0f, {"בב אא", "דד גג"}},
      {"joined Arabic letters are right-to-left too", "ﺐﺑ ﺎﺑ ﻞﻛ", 5.0f, {"ﺎﺑ ﻞﻛ", "ﺐﺑ"}},
  };
  for (const BreakCase& c : cases) EXPECT_EQ(lines_of(c.text, c.width), c.lines) << c.label;
}

// The order within a pair matters: a break may follow "」" but not "「". One CJK character on either
// side is enough, so "a" and "あ" part both ways, and fullwidth Latin letters part from each other
// where plain ones do not. Hangul syllables stay together.
TEST(LineBreak, WhereALineMayBreak) {
  struct Pair {
    char32_t before, after;
    bool may;
  };
  const Pair pairs[] = {
      {U'a', U'b', false},   {U'あ', U'い', true},  {U'漢', U'字', true}, {U'a', U'あ', true},   {U'あ', U'a', true},
      {U'あ', U'。', false}, {U'あ', U'、', false}, {U'」', U'あ', true}, {U'「', U'あ', false}, {U'あ', U'ッ', false},
      {U'ア', U'ー', false}, {U'Ａ', U'Ｂ', true},  {U'あ', U'!', false}, {U'(', U'あ', false},  {U'한', U'글', false},
  };
  // The message gives code points because many of these characters are hard to tell apart in a
  // log; std::hex stays in force for the second number too.
  for (const Pair& p : pairs)
    EXPECT_EQ(can_break_between(p.before, p.after), p.may)
        << "U+" << std::hex << static_cast<unsigned>(p.before) << " / U+" << static_cast<unsigned>(p.after);
}

// Covers Hebrew, the basic Arabic letters and their joined presentation forms. The last matter
// because prepare_rtl puts out those forms, so text that is already shaped must still be
// recognised. One such word among Latin letters is enough.
TEST(LineBreak, RightToLeftLettersAreFoundInEveryForm) {
  EXPECT_TRUE(has_right_to_left_letters(U"abc שלום"));
  EXPECT_TRUE(has_right_to_left_letters(U"مرحبا"));
  EXPECT_TRUE(has_right_to_left_letters(U"ﻣﺮﺣﺒﺎ 1"));
  EXPECT_FALSE(has_right_to_left_letters(U"Привет, ザダ"));
}

TEST(LineBreak, BrokenUtf8BecomesReplacementCharacters) {
  // These are the first two of the three bytes of "お". Each stray byte gives its own U+FFFD, so
  // two follow the "a", not one for the whole cut sequence.
  EXPECT_EQ(decode_utf8_lossy("a\xE3\x81"), (std::u32string{U'a', 0xFFFD, 0xFFFD}));
  // The literal is split because "b" is a hex digit and would otherwise be taken into the escape.
  EXPECT_EQ(decode_utf8_lossy("\xFF"
                              "b"),
            (std::u32string{0xFFFD, U'b'}));
  EXPECT_EQ(decode_utf8_lossy("お"), std::u32string(U"お"));
}

}  // namespace
