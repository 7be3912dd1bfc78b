// Reading the simulator's move script.
#include "app/sim/MoveScript.h"

#include "platform/device/LogText.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>

namespace game::sim {

namespace {

struct Spelling {
  std::string_view text;
  TokenKind kind;
  MoveDir dir;
};

constexpr std::array<Spelling, 11> kSpellings{{
    {"U", TokenKind::Swipe, MoveDir::Up},
    {"D", TokenKind::Swipe, MoveDir::Down},
    {"L", TokenKind::Swipe, MoveDir::Left},
    {"R", TokenKind::Swipe, MoveDir::Right},
    {"Up", TokenKind::Swipe, MoveDir::Up},
    {"Down", TokenKind::Swipe, MoveDir::Down},
    {"Left", TokenKind::Swipe, MoveDir::Left},
    {"Right", TokenKind::Swipe, MoveDir::Right},
    {"Z", TokenKind::Undo, MoveDir::None},
    {"undo", TokenKind::Undo, MoveDir::None},
    {"reset", TokenKind::Reset, MoveDir::None},
}};

constexpr std::string_view kWaitPrefix = "wait:";
constexpr std::string_view kSpace = " \t\r\n";

// The seconds of "wait:S", or an error text.
std::string read_wait(std::string_view number, double& seconds) {
  if (number.empty()) return "wait needs seconds, as in wait:1.5";
  const char* end = number.data() + number.size();
  auto [ptr, ec] = std::from_chars(number.data(), end, seconds);
  if (ec != std::errc() || ptr != end || !std::isfinite(seconds))
    return fmt::format("{} is not a number of seconds", platform::log_quoted(number));
  if (seconds < 0.0 || seconds > kMaxWaitSeconds)
    return fmt::format("a wait of {} s is outside 0 to {} s", seconds, kMaxWaitSeconds);
  return {};
}

}  // namespace

MoveScript parse_moves(std::string_view text) {
  MoveScript script;
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(kSpace, at);
    if (at == std::string_view::npos) break;
    const std::size_t stop = std::min(text.find_first_of(kSpace, at), text.size());
    const std::string_view word = text.substr(at, stop - at);
    at = stop;
    const std::size_t number = script.tokens.size() + 1;
    if (number > kMaxTokens) {
      script.error = fmt::format("more than {} tokens", kMaxTokens);
      break;
    }
    MoveToken token;
    token.text = std::string(word);
    bool known = false;
    for (const Spelling& s : kSpellings) {
      if (s.text != word) continue;
      token.kind = s.kind;
      token.dir = s.dir;
      known = true;
      break;
    }
    if (!known && word.starts_with(kWaitPrefix)) {
      token.kind = TokenKind::Wait;
      if (std::string why = read_wait(word.substr(kWaitPrefix.size()), token.seconds); !why.empty()) {
        script.error = fmt::format("token {} {}: {}", number, platform::log_quoted(word), why);
        break;
      }
      known = true;
    }
    if (!known) {
      script.error = fmt::format("token {} {}: unknown move (use U D L R, Up Down Left Right, Z, undo, reset, wait:S)",
                                 number, platform::log_quoted(word));
      break;
    }
    script.tokens.push_back(std::move(token));
  }
  if (!script.ok()) script.tokens.clear();
  return script;
}

}  // namespace game::sim
