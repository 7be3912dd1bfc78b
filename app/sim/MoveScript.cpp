// Reading the simulator's move script.
#include "app/sim/MoveScript.h"

#include "platform/controls/InputNames.h"
#include "platform/core/LibraryGaps.h"

#include "game/level/FinalManager.h"
#include "game/level/LevelRecords.h"
#include "game/level/LevelScene.h"
#include "game/level/SceneReadouts.h"
#include "game/startup/StartupScenes.h"
#include "platform/device/LogText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace game::sim {

namespace {

// Reads the simulator's scripts into tokens, with one shared walk over the words and a different
// reader per script kind. for_each_word splits the text, limits the token count and puts the
// token's place in front of an error. parse_moves gives it read_move, while parse_script tries the
// interface tokens first and falls back to read_move for the rest. Readers return an error text,
// empty on success, and a script that ends in an error is handed back with no tokens.
struct Spelling {
  std::string_view text;
  TokenKind kind;
  MoveDir dir;
};

// Matched by exact, case-sensitive comparison, so "u" and "up" are unknown. Both spellings of a
// move give the same kind and direction; only the token's text differs.
constexpr std::array<Spelling, 14> kSpellings{{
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
    {"Y", TokenKind::Redo, MoveDir::None},
    {"redo", TokenKind::Redo, MoveDir::None},
    {"H", TokenKind::HintHere, MoveDir::None},
    {"reset", TokenKind::Reset, MoveDir::None},
}};

constexpr std::string_view kWaitPrefix = "wait:";
constexpr std::string_view kClickPrefix = "click:";
constexpr std::string_view kBackToken = "back";
constexpr std::string_view kFocusOff = "focus:off";
constexpr std::string_view kFocusOn = "focus:on";
constexpr std::string_view kTapToken = "tap";
constexpr std::string_view kKeyPrefix = "key:";
constexpr std::string_view kPadPrefix = "pad:";

// The keys of a key: token: joined by "+" where each part is a key (underscores for spaces),
// else the whole as one key ("Keypad_+"). Empty when neither names keys.
std::vector<std::string> key_names(std::string_view written) {
  const auto name = [](std::string_view part) {
    std::string n(part);
    std::replace(n.begin(), n.end(), '_', ' ');
    return n;
  };
  std::vector<std::string> parts;
  // The bound is <= so that a trailing plus yields a last, empty part. "Left_Shift+Tab" gives
  // "Left Shift" and "Tab"; "Keypad_+" gives "Keypad " and "", and when those are not both key
  // names the whole is tried as "Keypad +".
  for (std::size_t at = 0; at <= written.size();) {
    const std::size_t plus = std::min(written.find('+', at), written.size());
    parts.push_back(name(written.substr(at, plus - at)));
    at = plus + 1;
  }
  if (std::all_of(parts.begin(), parts.end(), [](const std::string& p) { return platform::is_key_name(p); }))
    return parts;
  if (platform::is_key_name(name(written))) return {name(written)};
  return {};
}
constexpr std::string_view kWaitScenePrefix = "wait-scene:";
constexpr std::string_view kSpace = " \t\r\n";

// The seconds of "wait:S", or an error text.
std::string read_wait(std::string_view number, double& seconds) {
  if (number.empty()) return "wait needs seconds, as in wait:1.5";
  const char* end = number.data() + number.size();
  auto [ptr, ec] = platform::from_chars(number.data(), end, seconds);
  // Three separate refusals: text that doesn't parse, text left over after the number ("1.5s"),
  // and the infinity or NaN spellings that from_chars accepts. NaN has to be caught here, since
  // both range comparisons below are false for it.
  if (ec != std::errc() || ptr != end || !std::isfinite(seconds))
    return fmt::format("{} is not a number of seconds", platform::log_quoted(number));
  if (seconds < 0.0 || seconds > kMaxWaitSeconds)
    return fmt::format("a wait of {} s is outside 0 to {} s", seconds, kMaxWaitSeconds);
  return {};
}

// Reads one move token; returns an error text (without the token's place), or empty.
std::string read_move(std::string_view word, MoveToken& token) {
  // Set before anything is matched, so the token carries its spelling whichever branch returns.
  token.text = std::string(word);
  for (const Spelling& s : kSpellings) {
    if (s.text != word) continue;
    token.kind = s.kind;
    token.dir = s.dir;
    return {};
  }
  if (word.starts_with(kWaitPrefix)) {
    token.kind = TokenKind::Wait;
    return read_wait(word.substr(kWaitPrefix.size()), token.seconds);
  }
  // parse_script recognises this error by its first two words and replaces it with a longer list,
  // so the opening "unknown move" must stay the same in both places.
  return "unknown move (use U D L R, Up Down Left Right, Z, undo, Y, redo, reset, H, wait:S)";
}

// Splits `text` at white space and hands each word with its number (from 1) to `take`, which
// returns an error text or empty; the first error, or too many tokens, ends the walk.
template <class Take>
std::string for_each_word(std::string_view text, Take take) {
  // `at` moves to the next word's start, then to its end. For "U  R" the words are [0,1) and
  // [3,4). Text that is empty or all white space returns no error and never calls `take`.
  std::size_t at = 0;
  std::size_t number = 0;
  while (true) {
    at = text.find_first_not_of(kSpace, at);
    if (at == std::string_view::npos) return {};
    const std::size_t stop = std::min(text.find_first_of(kSpace, at), text.size());
    const std::string_view word = text.substr(at, stop - at);
    at = stop;
    // Checked before the word is read: the word numbered kMaxTokens is still accepted, and the
    // next one ends the walk.
    if (++number > kMaxTokens) return fmt::format("more than {} tokens", kMaxTokens);
    if (std::string why = take(word); !why.empty())
      return fmt::format("token {} {}: {}", number, platform::log_quoted(word), why);
  }
}

// Whether a click names a button a script can press: a field of the button record, a level select
// button, or one of the closing scene's.
bool is_button_name(std::string_view name) {
  // Only the name is checked. Whether that button is on screen when the click is played isn't
  // known while reading, so a closing scene name passes in any scene or game script.
  bool known = IsLevelSelectClick(name);
  for (const auto& field : kButtonFields) known = known || field.name == name;
  for (const std::string_view final : kFinalButtons) known = known || final == name;
  return known;
}

// The scenes a game script may wait for, by name.
bool is_scene_name(std::string_view name) {
  bool known = name == kIntroScene || name == kIntroVideoScene || name == kFinalSceneName;
  for (const std::string_view level : kLevelScenes) known = known || level == name;
  return known;
}

// Reads a scene or game script; only the game's takes wait-scene:NAME.
SceneScript parse_script(std::string_view text, bool game) {
  SceneScript script;
  // The lambda appends to script.tokens as it goes, while the walk's final result lands in
  // script.error. A token is appended only after its branch has accepted it, because the failing
  // branches return first.
  script.error = for_each_word(text, [&script, game](std::string_view word) -> std::string {
    SceneToken token;
    token.text = std::string(word);
    if (word.starts_with(kClickPrefix)) {
      const std::string_view name = word.substr(kClickPrefix.size());
      if (!is_button_name(name))
        return fmt::format(
            "no button is named {} (click takes a field of the button record, as in click:pause, or "
            "levels:N, levels:prev, levels:next, or on the closing scene back, watchStory, watchSolution)",
            platform::log_quoted(name));
      token.action = SceneAction::Click;
      token.button = std::string(name);
    } else if (game && word.starts_with(kWaitScenePrefix)) {
      const std::string_view name = word.substr(kWaitScenePrefix.size());
      if (!is_scene_name(name))
        return fmt::format("no scene is named {} (wait-scene takes Intro, IntroVideo, Level1, Level2, Level3, Final)",
                           platform::log_quoted(name));
      token.action = SceneAction::WaitScene;
      token.scene = std::string(name);
    } else if (word.starts_with(kKeyPrefix)) {
      token.keys = key_names(word.substr(kKeyPrefix.size()));
      if (token.keys.empty())
        return fmt::format(
            "no key is named {} (key takes the window system's names, as in key:Tab, key:Return, "
            "key:Escape, key:Left, key:Keypad_Enter, key:Left_Shift+Tab)",
            platform::log_quoted(word.substr(kKeyPrefix.size())));
      token.action = SceneAction::Key;
    } else if (word.starts_with(kPadPrefix)) {
      const std::string_view name = word.substr(kPadPrefix.size());
      // The lookup serves only as a check; the token keeps the name itself, not the button it
      // stands for.
      if (!platform::pad_button_from_name(name))
        return fmt::format(
            "no gamepad button is named {} (pad takes a, b, x, y, back, start, leftshoulder, "
            "rightshoulder, lefttrigger, righttrigger, leftstick, rightstick, dpup, dpdown, "
            "dpleft, dpright)",
            platform::log_quoted(name));
      token.action = SceneAction::Pad;
      token.button = std::string(name);
    } else if (word == kBackToken) {
      token.action = SceneAction::Back;
    } else if (word == kTapToken) {
      token.action = SceneAction::Tap;
    } else if (word == kFocusOff || word == kFocusOn) {
      token.action = SceneAction::Focus;
      token.focus = word == kFocusOn;
    } else if (std::string why = read_move(word, token.move); !why.empty()) {
      // Errors about a wait, such as one beyond kMaxWaitSeconds, are already specific and pass
      // through. Only the unknown-word error is swapped for a list that also names the interface
      // tokens, with wait-scene included for the game.
      if (!why.starts_with("unknown move")) return why;
      return game ? "unknown token (use U D L R, Up Down Left Right, Z, undo, Y, redo, reset, H, wait:S, click:NAME, "
                    "back, tap, focus:off, key:NAME, pad:BUTTON, wait-scene:NAME)"
                  : "unknown token (use U D L R, Up Down Left Right, Z, undo, Y, redo, reset, H, wait:S, click:NAME, "
                    "back, tap, focus:off, key:NAME, pad:BUTTON)";
    }
    script.tokens.push_back(std::move(token));
    return {};
  });
  // Drops the tokens read before the bad one, so a caller can't play the first part of a broken
  // script. An empty list alone doesn't mean failure, as blank text gives one too, with ok() true.
  if (!script.ok()) script.tokens.clear();
  return script;
}

}  // namespace

MoveScript parse_moves(std::string_view text) {
  MoveScript script;
  // Returning read_move's text unchanged is enough here, as for_each_word adds the place and stops
  // the walk when it isn't empty.
  script.error = for_each_word(text, [&script](std::string_view word) {
    MoveToken token;
    std::string why = read_move(word, token);
    if (why.empty()) script.tokens.push_back(std::move(token));
    return why;
  });
  if (!script.ok()) script.tokens.clear();
  return script;
}

SceneScript parse_scene_moves(std::string_view text) {
  return parse_script(text, false);
}

SceneScript parse_game_moves(std::string_view text) {
  return parse_script(text, true);
}

}  // namespace game::sim
