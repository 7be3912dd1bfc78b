// Right-to-left preparation with FriBidi's log2vis: bidirectional reordering, mirroring, Arabic shaping.
#include "platform/text/Bidi.h"

#include "platform/device/Log.h"
#include "platform/text/Utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <array>
#include <vector>

namespace platform {
namespace {

// Puts text into visual order one line at a time. prepare_rtl checks the whole text first, then
// cuts it at '\n' and joins what prepare_line returns; prepare_line decodes, reorders and encodes
// a single line in buffers of its own. Lines share no state, so a failure in one leaves the others
// prepared.
constexpr std::array<std::string_view, 4> kRightToLeftLanguages{"Arabic", "Hebrew", "Persian", "Urdu"};

// FriBidi fills the place of a letter merged into a ligature (lam-alef) with this character.
constexpr FriBidiChar kLigatureFill = 0xFEFF;

std::string prepare_line(std::string_view line) {
  if (line.empty()) return {};
  // A code point takes at least one byte of UTF-8, so the byte count is room enough.
  std::vector<FriBidiChar> logical(line.size());
  const FriBidiStrIndex length = fribidi_charset_to_unicode(FRIBIDI_CHAR_SET_UTF8, line.data(),
                                                            static_cast<FriBidiStrIndex>(line.size()), logical.data());
  // The extra element takes the terminator fribidi_log2vis writes; the resize below drops it.
  std::vector<FriBidiChar> visual(static_cast<std::size_t>(length) + 1);
  // Fixed rather than detected, so a line that opens with a Latin word is still laid out as right
  // to left.
  FriBidiParType direction = FRIBIDI_PAR_RTL;
  if (fribidi_log2vis(logical.data(), length, &direction, visual.data(), nullptr, nullptr, nullptr) == 0) {
    log::error("right-to-left preparation failed for a line of {} bytes; showing it unchanged", line.size());
    return std::string(line);
  }
  visual.resize(static_cast<std::size_t>(length));
  visual.erase(std::remove(visual.begin(), visual.end(), kLigatureFill), visual.end());
  // UTF-8 needs at most four bytes a code point, plus one for the terminator.
  std::string out(visual.size() * 4 + 1, '\0');
  const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual.data(),
                                                           static_cast<FriBidiStrIndex>(visual.size()), out.data());
  out.resize(static_cast<std::size_t>(bytes));
  return out;
}

}  // namespace

bool is_right_to_left_language(std::string_view name) {
  return std::find(kRightToLeftLanguages.begin(), kRightToLeftLanguages.end(), name) != kRightToLeftLanguages.end();
}

std::string prepare_rtl(std::string_view logical) {
  if (!is_valid_utf8(logical)) return std::string(logical);
  std::string out;
  out.reserve(logical.size());
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = logical.find('\n', start);
    // After a final '\n' this adds an empty line, so "a\n" keeps its newline.
    out += prepare_line(logical.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) break;
    out += '\n';
    start = end + 1;
  }
  return out;
}

}  // namespace platform
