// The input monkey's events, the invariants it checks after each, and its way back to play.
#include "tests/monkey/Monkey.h"

#include "game/board/NextTileManager.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/input/ScreenGesture.h"
#include "game/level/FinalManager.h"
#include "game/level/GameSession.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelsManager.h"
#include "game/level/PanelStack.h"
#include "game/startup/UIAnimation.h"
#include "game/state/GameAA.h"
#include "game/state/Records.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace monkey {
namespace {

using platform::Vec2;
using platform::Vec3;

// The finger the monkey's touches use (the window host's mouse is another).
constexpr int kFinger = 7;
// Places compare to this in world units: a character stands on a whole slot.
constexpr float kPlaceTolerance = 0.02f;
// A resting character's feet are this far above its tile's top.
constexpr float kRestHeight = 0.1f;
// Story lines go at a tap, one a second at most.
constexpr int kMostStoryTaps = 20;
constexpr double kTapGapSeconds = 1.05;
// How long the way back to play may take, in steps of the player's own choice.
constexpr int kMostStepsBack = 80;
// An undo's tween back, and a settling board, take this long at most.
constexpr double kSettleSeconds = 4.0;
// Texts the monkey types: plain, an e-mail, right to left, wide, combining, emoji, control-like.
constexpr std::array<const char*, 8> kTexts{"zada",    "revu@example.com", "مرحبا",   "漢字かな",
                                            "e\u0301", "\U0001F600",       "pw 123!", "\t"};

// Lines the game must write in this walk: a sign-in with the monkey's typed e-mail and password
// fails, and says so; the headless session plays the story without a video decoder, which the
// player reports.
constexpr std::array<const char*, 2> kExpectedErrors{"SignInWithEmailAndPasswordAsync encountered an error",
                                                     "video: no decoder for"};

bool near(const Vec3& a, const Vec3& b) {
  return glm::length(a - b) <= kPlaceTolerance;
}

std::string place(const Vec3& p) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f})", p.x, p.y, p.z);
}

}  // namespace

std::string MonkeyReport::replay(std::uint64_t seed) const {
  std::string out = fmt::format("seed {} failed after event {}: {}\nevents:", seed, failedAt, failure);
  for (std::size_t i = 0; i < events.size(); ++i) out += fmt::format("\n{:6} {}", i, events[i]);
  return out;
}

Monkey::Monkey(game::GameSession& game, platform::LogCapture& log, MonkeyOptions options)
    : game_(game), play_(game.play()), log_(log), options_(options), random_(options.seed) {}

MonkeyReport Monkey::run() {
  errors_seen_ = log_.count(platform::LogLevel::Error);
  for (std::size_t i = 0; i < options_.events && report_.failure.empty(); ++i) {
    kind_ = Kind::Other;
    play_one();
    report_.scenes.insert(play_.scene());
    if (const game::LevelsManager* c = play_.controller()) {
      if (const game::PanelStack* stack = c->Panels())
        for (const platform::GameObject* open : stack->open_panels()) report_.panels.insert(open->name());
    }
    if (options_.traceFrom && i >= *options_.traceFrom) trace(i);
    std::string problem = check();
    if (problem.empty() && (i + 1) % options_.escapeEvery == 0) {
      problem = find_way_back();
      log_.clear();  // the run's log would grow for ever; what it held has been checked
      errors_seen_ = 0;
    }
    if (!problem.empty()) {
      report_.failure = std::move(problem);
      report_.failedAt = i;
    }
  }
  return report_;
}

void Monkey::trace(std::size_t index) const {
  std::string shown;
  for (const std::string& n : play_.shown_panels()) shown += " " + n;
  const game::GameAA& aa = play_.state();
  std::fprintf(stderr, "%zu %s | scene %s paused %d moves %d hint mode %d over %d met %d |%s\n", index,
               report_.events.back().c_str(), play_.scene().c_str(), aa.isPaused, aa.moves, aa.isHintMode,
               aa.isGameOver, aa.theyMet, shown.c_str());
}

// --- Events --------------------------------------------------------------------------------------

void Monkey::play_one() {
  // Swipes and presses most, as a player does; the rest now and then.
  const std::array<int, 9> weights{30, 28, 8, 8, 4, 6, 10, 6, options_.solveWeight};
  std::discrete_distribution<int> pick(weights.begin(), weights.end());
  busy_before_ = busy_reason();
  const game::GameAA& aa = play_.state();
  firm_block_ = play_.controller() && (aa.isPaused || aa.theyMet || aa.isGameOver);
  places_before_ = {play_.zada_position(), play_.revu_position()};
  moves_seen_ = play_.state().moves;
  const auto* swipes = play_.world().find_component<game::ScreenGesture>();
  buffered_before_ = swipes && swipes->Buffered() != game::MoveDir::None;
  watching_before_ = play_.controller() && play_.controller()->IsWatching();
  switch (pick(random_)) {
    case 0:
      return swipe();
    case 1:
      return press_a_control();
    case 2:
      return tap_anywhere();
    case 3:
      return back();
    case 4:
      return focus();
    case 5:
      return type();
    case 6:
      return wait();
    case 8:
      return solve();
    default:
      return tap_anywhere();
  }
}

void Monkey::swipe() {
  const platform::ScreenSize screen = play_.engine().input().screen_size();
  std::uniform_real_distribution<float> x(0.0f, static_cast<float>(screen.width));
  std::uniform_real_distribution<float> y(0.0f, static_cast<float>(screen.height));
  // Mostly along a diagonal (a move), sometimes off it (no move), short and long.
  std::uniform_int_distribution<int> diagonal(0, 3);
  std::uniform_real_distribution<float> off(-40.0f, 40.0f);
  std::uniform_real_distribution<float> length(10.0f, 500.0f);
  const bool straight = std::uniform_int_distribution<int>(0, 4)(random_) > 0;
  const float angle = 45.0f + 90.0f * static_cast<float>(diagonal(random_)) + (straight ? 0.0f : off(random_));
  const Vec2 from(x(random_), y(random_));
  const float reach = length(random_);
  const Vec2 step = Vec2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle))) * (reach / 4.0f);
  std::vector<Vec2> drag;
  for (int i = 1; i <= 4; ++i) drag.push_back(from + step * static_cast<float>(i));
  note(fmt::format("swipe {:.0f},{:.0f} angle {:.0f} length {:.0f}", from.x, from.y, angle, reach));
  kind_ = Kind::Swipe;
  press_at(from, drag);
}

void Monkey::tap_anywhere() {
  const platform::ScreenSize screen = play_.engine().input().screen_size();
  const Vec2 at(std::uniform_real_distribution<float>(0.0f, static_cast<float>(screen.width))(random_),
                std::uniform_real_distribution<float>(0.0f, static_cast<float>(screen.height))(random_));
  note(fmt::format("tap {:.0f},{:.0f}", at.x, at.y));
  kind_ = Kind::Press;
  press_at(at, {});
}

void Monkey::press_a_control() {
  // Every control on screen that takes presses, the one a finger would meet at its centre.
  platform::Ui& ui = play_.engine().ui();
  std::vector<platform::Selectable*> all;
  for (platform::GameObject* root : play_.world().roots())
    if (root->active_self()) root->get_components_in_children(all);
  const platform::ScreenSize screen = play_.engine().input().screen_size();
  const auto on_screen = [&screen](Vec2 p) {
    return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(screen.width) &&
           p.y < static_cast<float>(screen.height);
  };
  std::vector<std::pair<platform::Selectable*, Vec2>> shown;
  for (platform::Selectable* control : all) {
    if (!control->is_interactable()) continue;
    const auto rect = ui.screen_rect(control->object());
    if (rect && on_screen(rect->center()) && ui.hit_selectable(rect->center()) == control)
      shown.emplace_back(control, rect->center());
  }
  if (shown.empty()) {
    tap_anywhere();
    return;
  }
  const auto& [control, at] = shown[std::uniform_int_distribution<std::size_t>(0, shown.size() - 1)(random_)];
  note(fmt::format("press {} at {:.0f},{:.0f}", control->object().name(), at.x, at.y));
  press_at(at, {});
}

void Monkey::back() {
  note("back");
  play_.engine().input().back_key();
  frames(2);
}

void Monkey::focus() {
  focused_ = !focused_;
  note(focused_ ? "focus:on" : "focus:off");
  play_.engine().input().focus(focused_);
  frames(2);
}

void Monkey::type() {
  platform::Input& input = play_.engine().input();
  switch (std::uniform_int_distribution<int>(0, 3)(random_)) {
    case 0:
      note("type:backspace");
      input.type_backspace();
      break;
    case 1:
      note("type:enter");
      input.type_submit();
      break;
    default: {
      const char* text = kTexts[std::uniform_int_distribution<std::size_t>(0, kTexts.size() - 1)(random_)];
      note(fmt::format("type:{}", text));
      input.type_text(text);
    }
  }
  frames(1);
}

void Monkey::wait() {
  static constexpr std::array<double, 4> kWaits{0.1, 0.5, 1.5, 4.0};
  const double s = kWaits[std::uniform_int_distribution<std::size_t>(0, kWaits.size() - 1)(random_)];
  note(fmt::format("wait:{}", s));
  seconds(s);
}

void Monkey::solve() {
  note("solve");
  kind_ = Kind::Solve;
  // Back to play first, as such a player would (whether there is a way back is checked on its own).
  find_way_back();
  if (!playable() || !play_.click("restart")) return;
  // The third restart in a row offers a hint, which stops the game: the way back closes it first.
  if (!playable() && !find_way_back().empty()) return;
  const game::GameAA& aa = play_.state();
  const game::Level* level = game::CurrentLevel(aa);
  if (!level) return;
  for (const game::hint& step : level->hints) {
    for (int taps = 0; aa.isDialogOn && taps < kMostStoryTaps; ++taps) {
      play_.tap();
      play_.wait(kTapGapSeconds);
    }
    if (!play_.swipe(step.dir)) return;
  }
  if (std::uniform_int_distribution<int>(0, 1)(random_) == 0) play_.click("next");
}

void Monkey::press_at(Vec2 at, const std::vector<Vec2>& drag) {
  platform::Ui& ui = play_.engine().ui();
  platform::Input& input = play_.engine().input();
  const Vec2 end = drag.empty() ? at : drag.back();
  if (platform::Selectable* pressed = ui.hit_selectable(at)) {
    // The interface's: a click when the finger lifts over the same control.
    const game::LevelsManager* c = play_.controller();
    const platform::Selectable* undo = c ? c->buttons.undo.get() : nullptr;
    const platform::Selectable* redo = c ? c->buttons.redo.get() : nullptr;
    kind_ = undo && undo == pressed ? Kind::Undo : redo && redo == pressed ? Kind::Redo : Kind::Press;
    report_.events.back() += " on " + pressed->object().name();
    frames(static_cast<int>(drag.size()) + 1);
    if (ui.hit_selectable(end) == pressed) ui.click_at(end);
    frames(2);
    return;
  }
  input.touch_down(kFinger, at);
  frames(1);
  for (const Vec2& p : drag) {
    input.touch_move(kFinger, p);
    frames(1);
  }
  input.touch_up(kFinger, end);
  frames(2);
}

void Monkey::frames(int count) {
  play_.run_frames(count);
}

void Monkey::seconds(double s) {
  play_.wait(s);
}

// --- Invariants ----------------------------------------------------------------------------------

std::string Monkey::check() {
  for (auto part : {&Monkey::check_log, &Monkey::check_moves}) {
    std::string problem = (this->*part)();
    if (!problem.empty()) return problem;
  }
  if (std::string problem = check_panels(); !problem.empty()) return problem;
  return check_characters();
}

std::string Monkey::check_log() {
  const std::size_t errors = log_.count(platform::LogLevel::Error);
  if (errors == errors_seen_) return {};
  const std::vector<platform::LogLine> lines = log_.lines();
  std::size_t seen = 0;
  for (const platform::LogLine& line : lines) {
    if (line.level != platform::LogLevel::Error || ++seen <= errors_seen_) continue;
    const bool caused = std::any_of(kExpectedErrors.begin(), kExpectedErrors.end(),
                                    [&](const char* text) { return line.text.find(text) != std::string::npos; });
    if (!caused) return "an error line: " + line.text;
  }
  errors_seen_ = errors;
  return {};
}

std::string Monkey::check_moves() {
  game::LevelsManager* c = play_.controller();
  if (!c) {
    level_ = {};
    return {};
  }
  const game::GameAA& aa = play_.state();
  const platform::ObjRef level = c->object_ref();
  if (kind_ == Kind::Solve) {
    // A walk of its own through the level session (and maybe into another level): the count
    // starts again from what it left.
    level_ = level;
    before_each_move_.assign(static_cast<std::size_t>(std::max(aa.moves, 0)), std::nullopt);
    return {};
  }
  if (watching_before_ || c->IsWatching()) {
    // The shortest solution plays by itself, from the start: the count follows what it plays.
    level_ = level;
    before_each_move_.assign(static_cast<std::size_t>(std::max(aa.moves, 0)), std::nullopt);
    restarts_.clear();
    return {};
  }
  if (level != level_) {
    // A new level scene (or the same level loaded again) starts with no move; the event that
    // found it ready may have made one already.
    level_ = level;
    before_each_move_.clear();
    restarts_.clear();
    moves_seen_ = 0;
    busy_before_ = "a new level scene";
    firm_block_ = false;
    if (kind_ != Kind::Swipe && aa.moves != 0) return fmt::format("a new level scene starts with {} moves", aa.moves);
  }
  const int change = aa.moves - moves_seen_;
  const auto* zada = game::TileManager::ZadaController();
  const auto* revu = game::TileManager::RevuController();
  const bool stepped = (zada && zada->isMoving) || (revu && revu->isMoving) ||
                       !near(places_before_.first, play_.zada_position()) ||
                       !near(places_before_.second, play_.revu_position());
  // A swipe kept while the board moved is played once it is at rest, during whatever event comes.
  // (A redo that counts one move is told the same either way; an undo never adds one.)
  const bool buffered_counted = buffered_before_ && change >= 1 && kind_ != Kind::Redo;
  if (buffered_counted) {
    before_each_move_.push_back(std::nullopt);
    ++report_.acceptedSwipes;
  }
  const int own_change = buffered_counted ? change - 1 : change;
  switch (kind_) {
    case Kind::Swipe:
      // A paused game, a won or lost level take no swipe; a board still settling or a level still
      // starting may take it within the swipe's own frames, so there the monkey cannot say.
      if (own_change == 1 && firm_block_) return "a swipe counted while the board was busy: " + busy_before_;
      if (own_change == 1 && !stepped) return "a swipe counted, but neither character stepped";
      if (own_change == 0 && stepped && busy_before_.empty() && !buffered_counted)
        return "a character stepped, but the swipe was not counted";
      if (own_change != 0 && own_change != 1) return fmt::format("one swipe changed the moves by {}", change);
      if (own_change == 1) {
        // Taken from a board at rest, an undo must bring both back there (not after a kept swipe
        // played first: the board was no longer where it stood).
        before_each_move_.push_back(busy_before_.empty() && !buffered_counted ? std::optional(places_before_)
                                                                              : std::nullopt);
        ++report_.acceptedSwipes;
      }
      break;
    case Kind::Undo:
      if (own_change == -1) {
        if (before_each_move_.empty()) return "an undo took back a move the monkey never saw counted";
        play_.run_until([this] { return play_.settled(); }, kSettleSeconds);
        const std::optional<std::pair<Vec3, Vec3>> then = before_each_move_.back();
        before_each_move_.pop_back();
        ++report_.undos;
        if (!then) break;
        const auto [zada_then, revu_then] = *then;
        if (!near(zada_then, play_.zada_position()) || !near(revu_then, play_.revu_position()))
          return fmt::format("an undo left Zada at {} and Revu at {}, not where they stood before the move ({}, {})",
                             place(play_.zada_position()), place(play_.revu_position()), place(zada_then),
                             place(revu_then));
      } else if (own_change > 0 && before_each_move_.empty() && !restarts_.empty() &&
                 restarts_.back().size() == static_cast<std::size_t>(aa.moves)) {
        // Right after a restart, undo brings the moves before it back.
        before_each_move_ = std::move(restarts_.back());
        restarts_.pop_back();
      } else if (own_change != 0) {
        return fmt::format("an undo changed the moves by {}", change);
      }
      break;
    case Kind::Redo:
      if (change == 1) {
        before_each_move_.push_back(busy_before_.empty() ? std::optional(places_before_) : std::nullopt);
      } else if (change < 0 && aa.moves == 0) {
        // A restart played again.
        restarts_.push_back(std::move(before_each_move_));
        before_each_move_.clear();
      } else if (change != 0) {
        return fmt::format("a redo changed the moves by {}", change);
      }
      break;
    case Kind::Press:
      // A control may start the level again (restart, the hint's replay): the moves go to 0.
      if (own_change != 0 && aa.moves != 0) return fmt::format("a press changed the moves by {}", change);
      if (own_change != 0) {
        restarts_.push_back(std::move(before_each_move_));
        before_each_move_.clear();
      }
      break;
    case Kind::Other:
      if (own_change != 0) return fmt::format("the moves changed by {} with no swipe, undo or press", change);
      break;
    case Kind::Solve:
      break;
  }
  if (static_cast<std::size_t>(aa.moves) != before_each_move_.size())
    return fmt::format("moves is {}, but {} accepted swipes less the undos were counted", aa.moves,
                       before_each_move_.size());
  return {};
}

std::string Monkey::check_characters() const {
  const game::GameAA& aa = play_.state();
  if (!play_.controller() || aa.theyMet || aa.isGameOver || !play_.settled()) return {};
  const std::array<std::pair<const char*, game::PlayerController*>, 2> characters{
      {{"Zada", game::TileManager::ZadaController()}, {"Revu", game::TileManager::RevuController()}}};
  std::vector<game::NextTileManager*> tiles;
  for (platform::GameObject* root : play_.world().roots())
    if (root->active_self()) root->get_components_in_children(tiles);
  for (const auto& [name, character] : characters) {
    if (!character || !character->isReady || character->isFalling) continue;
    const Vec3 feet = character->object().position();
    const bool on_a_tile = std::any_of(tiles.begin(), tiles.end(), [&](const game::NextTileManager* tile) {
      const Vec3 top = tile->object().position();
      return std::abs(top.x - feet.x) <= kPlaceTolerance && std::abs(top.z - feet.z) <= kPlaceTolerance &&
             std::abs(top.y + kRestHeight - feet.y) <= kPlaceTolerance;
    });
    if (!on_a_tile) return fmt::format("{} rests at {}, on no tile, and is not falling", name, place(feet));
  }
  return {};
}

std::string Monkey::check_panels() const {
  const game::LevelsManager* c = play_.controller();
  if (!c || c->isLoading) return {};
  const game::GameAA& aa = play_.state();
  const game::PanelStack* stack = c->Panels();
  if (stack) {
    for (const platform::GameObject* open : stack->open_panels())
      if (!open->active_in_hierarchy())
        return fmt::format("the panel stack holds \"{}\", which is hidden", open->name());
  }
  // Up: shown, and on the screen (a panel that slid away stays shown, off screen).
  const platform::Ui& ui = play_.engine().ui();
  const platform::ScreenSize screen = play_.engine().input().screen_size();
  const auto shown = [&](const platform::ObjRef& panel) {
    const platform::GameObject* p = panel.get();
    if (!p || !p->active_in_hierarchy()) return false;
    const auto rect = ui.screen_rect(*p);
    if (!rect) return false;
    const Vec2 c = rect->center();
    return c.x >= 0.0f && c.y >= 0.0f && c.x <= static_cast<float>(screen.width) &&
           c.y <= static_cast<float>(screen.height);
  };
  // Still: no slide moves the panel or anything under it.
  const auto still = [](const platform::ObjRef& panel) {
    const platform::GameObject* p = panel.get();
    if (!p) return true;
    std::vector<game::UIAnimation*> animations;
    p->get_components_in_children(animations);
    std::vector<platform::PanelSlide*> slides;
    p->get_components_in_children(slides);
    return std::none_of(animations.begin(), animations.end(), [](auto* a) { return a->IsMoving(); }) &&
           std::none_of(slides.begin(), slides.end(), [](auto* s) { return s->is_sliding(); });
  };
  const auto active = [](const platform::ObjRef& panel) { return panel.get() && panel.get()->active_in_hierarchy(); };
  // While the shortest solution plays, the win panel waits off screen to come back.
  if (c->isWinPanelShowed && !c->IsWatching() && !active(c->panels.win))
    return "the controller shows the win panel, but it is hidden";
  if (shown(c->panels.gameOver) && still(c->panels.gameOver) && !aa.isGameOver)
    return "the game-over panel is up, but the game is not over";
  if (aa.isPaused && stack && !stack->any_open() && focused_) {
    std::string shown_names;
    for (const std::string& n : play_.shown_panels()) shown_names += " " + n;
    return "the game is paused with no panel open to resume it from (shown:" + shown_names + ")";
  }
  return {};
}

std::string Monkey::busy_reason() const {
  const game::GameAA& aa = play_.state();
  const game::LevelsManager* c = play_.controller();
  const game::PanelStack* stack = c ? c->Panels() : nullptr;
  if (!c) return "no level scene";
  if (!play_.ready()) {
    const auto* zada = game::TileManager::ZadaController();
    const auto* revu = game::TileManager::RevuController();
    const auto* swipes = play_.world().find_component<game::ScreenGesture>();
    return fmt::format("not ready (controller started {}, swipes on {}, Zada ready {}, Revu ready {})", c->IsStarted(),
                       swipes && swipes->initMove, zada && zada->isReady, revu && revu->isReady);
  }
  if (!play_.settled()) return "not settled";
  if (aa.isPaused) return "paused";
  if (aa.theyMet) return "they met";
  if (aa.isGameOver) return "game over";
  if (aa.isDialogOn) return "a story line";
  if (aa.moveDir != game::MoveDir::None) return "a swipe held";
  if (stack && stack->any_open()) return "a panel open";
  return {};
}

bool Monkey::board_busy() const {
  return !busy_reason().empty();
}

bool Monkey::playable() const {
  return play_.controller() && !board_busy();
}

std::string Monkey::find_way_back() {
  note("find the way back to play");
  // A swipe kept while the board moved may be played while the way back waits.
  const auto* swipes = play_.world().find_component<game::ScreenGesture>();
  const bool buffered = swipes && swipes->Buffered() != game::MoveDir::None;
  const int moves_before = play_.state().moves;
  const platform::ObjRef level = play_.controller() ? play_.controller()->object_ref() : platform::ObjRef{};
  if (!focused_) {
    focused_ = true;
    play_.focus(true);
  }
  for (int step = 0; step < kMostStepsBack; ++step) {
    if (playable()) {
      // The way back may have started the level again; the count goes on from there.
      if (play_.state().moves == 0) before_each_move_.clear();
      const bool same_level = play_.controller() && play_.controller()->object_ref() == level;
      if (buffered && same_level && play_.state().moves == moves_before + 1) {
        before_each_move_.push_back(std::nullopt);
        ++report_.acceptedSwipes;
      }
      return {};
    }
    game::LevelsManager* c = play_.controller();
    const game::GameAA& aa = play_.state();
    if (game::FinalManager* closing = play_.closing()) {
      if (!closing->IsLeaving() && !play_.click("back")) play_.wait(0.5);
      play_.follow();
    } else if (!c) {
      play_.tap();  // the intro and the story go on at a touch, or by themselves
      play_.wait(1.0);
    } else if (c->isLoading) {
      play_.wait(0.5);
    } else if (aa.isPaused) {
      if (!play_.click("resume")) play_.back();
    } else if (c->isWinPanelShowed) {
      if (!play_.click("next")) play_.wait(0.5);
    } else if (c->isGameOverPanelShowed || aa.isGameOver) {
      if (!play_.click("goRestart")) play_.wait(0.5);
    } else if (const game::PanelStack* stack = c->Panels(); (stack && stack->any_open()) || aa.isPaused) {
      play_.back();
    } else if (aa.isDialogOn) {
      play_.tap();
      play_.wait(1.05);
    } else {
      play_.wait(0.5);
    }
  }
  return playable() ? std::string()
                    : fmt::format("no way back to play after {} steps: scene {}, paused {}, panels open {}",
                                  kMostStepsBack, play_.scene(), play_.state().isPaused,
                                  play_.controller() && play_.controller()->Panels()
                                      ? play_.controller()->Panels()->open_panels().size()
                                      : 0);
}

}  // namespace monkey
