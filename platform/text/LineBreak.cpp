// Line breaking for interface text (see LineBreak.h).
#include "platform/text/LineBreak.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

struct Range {
  char32_t first, last;
};

// Blocks of scripts written without spaces between words.
constexpr std::array<Range, 10> kCjkRanges{{
    {0x2E80, 0x2FDF},    // CJK radicals, Kangxi radicals
    {0x3000, 0x303F},    // CJK symbols and punctuation
    {0x3040, 0x30FF},    // hiragana, katakana
    {0x3100, 0x312F},    // bopomofo
    {0x31F0, 0x31FF},    // katakana phonetic extensions
    {0x3400, 0x4DBF},    // CJK unified ideographs extension A
    {0x4E00, 0x9FFF},    // CJK unified ideographs
    {0xF900, 0xFAFF},    // CJK compatibility ideographs
    {0xFF00, 0xFFEF},    // halfwidth and fullwidth forms
    {0x20000, 0x3FFFF},  // ideographs of the supplementary planes
}};

// Closing punctuation, iteration marks, the long vowel mark and small kana (Japanese line rules).
constexpr std::u32string_view kNoBreakBefore =
    U"、。，．：；？！）」』】〕〉》〗〙〟｝］゛゜ー々〻ゝゞヽヾ・"
    U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ"
    U"!?.,:;)]}%'\"…";
constexpr std::u32string_view kNoBreakAfter = U"（「『【〔〈《〖〘〝｛［([{";

}  // namespace

bool is_cjk_breakable(char32_t c) {
  return std::any_of(kCjkRanges.begin(), kCjkRanges.end(), [c](Range r) { return c >= r.first && c <= r.last; });
}

bool is_no_break_before(char32_t c) {
  return kNoBreakBefore.find(c) != std::u32string_view::npos;
}

bool is_no_break_after(char32_t c) {
  return kNoBreakAfter.find(c) != std::u32string_view::npos;
}

bool can_break_between(char32_t before, char32_t after) {
  if (!is_cjk_breakable(before) && !is_cjk_breakable(after)) return false;
  return !is_no_break_before(after) && !is_no_break_after(before);
}

namespace {

// Greedy lines of one paragraph. With `backwards` the paragraph comes in reverse (right to left
// along the visual order), so the neighbours of a break swap places.
void break_paragraph(std::u32string_view text, float wrap_width, const std::function<float(char32_t)>& advance,
                     bool backwards, std::vector<std::u32string>& lines) {
  lines.emplace_back();
  float line_width = 0.0f;
  std::u32string piece;  // the characters since the last break opportunity
  float piece_width = 0.0f;
  const auto flush_piece = [&] {
    if (piece.empty()) return;
    if (wrap_width > 0.0f && line_width > 0.0f && line_width + piece_width > wrap_width) {
      while (!lines.back().empty() && lines.back().back() == U' ') lines.back().pop_back();
      lines.emplace_back();
      line_width = 0.0f;
    }
    lines.back() += piece;
    line_width += piece_width;
    piece.clear();
    piece_width = 0.0f;
  };
  for (char32_t c : text) {
    if (c == U' ') {
      flush_piece();
      lines.back().push_back(c);
      line_width += advance(c);
    } else {
      const bool may_break =
          !piece.empty() && (backwards ? can_break_between(c, piece.back()) : can_break_between(piece.back(), c));
      if (may_break) flush_piece();
      piece.push_back(c);
      piece_width += advance(c);
    }
  }
  flush_piece();
}

}  // namespace

bool has_right_to_left_letters(std::u32string_view text) {
  constexpr Range kRightToLeft[] = {
      {0x0590, 0x08FF},  // Hebrew, Arabic, Syriac, Thaana, N'Ko ... Arabic extended
      {0xFB1D, 0xFDFF},  // Hebrew and Arabic presentation forms A
      {0xFE70, 0xFEFF},  // Arabic presentation forms B (the joined letters prepare_rtl gives)
  };
  return std::any_of(text.begin(), text.end(), [&](char32_t c) {
    return std::any_of(std::begin(kRightToLeft), std::end(kRightToLeft),
                       [c](Range r) { return c >= r.first && c <= r.last; });
  });
}

std::vector<std::u32string> break_lines(std::u32string_view text, float wrap_width,
                                        const std::function<float(char32_t)>& advance) {
  const bool backwards = has_right_to_left_letters(text);
  std::vector<std::u32string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = std::min(text.find(U'\n', start), text.size());
    const std::u32string_view paragraph = text.substr(start, end - start);
    if (!backwards) {
      break_paragraph(paragraph, wrap_width, advance, false, lines);
    } else {
      // Visual order: the paragraph's first words are at its right end, so the lines are taken
      // from there, and each comes back to left-to-right drawing order.
      const std::u32string reversed(paragraph.rbegin(), paragraph.rend());
      const std::size_t first = lines.size();
      break_paragraph(reversed, wrap_width, advance, true, lines);
      for (std::size_t i = first; i < lines.size(); ++i) std::reverse(lines[i].begin(), lines[i].end());
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

int text_columns(std::string_view utf8) {
  int columns = 0;
  for (char32_t c : decode_utf8_lossy(utf8)) columns += is_cjk_breakable(c) ? 2 : 1;
  return columns;
}

}  // namespace platform
