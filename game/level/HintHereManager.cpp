// The hint from here (see HintHereManager.h).
#include "game/level/HintHereManager.h"

#include "game/audio/AudioManager.h"
#include "game/board/TileManager.h"
#include "game/level/HandNewManager.h"
#include "game/state/GameAA.h"
#include "platform/core/Beside.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <chrono>

namespace game {

namespace {

// The state as the rules see the board: the move count plays no part in the answer.
rules::State position_of(rules::State state) {
  state.moves = 0;
  return state;
}

}  // namespace

HintHereManager* HintHereManager::Find(platform::World& world) {
  platform::GameObject* hand = world.find_with_tag("Hand");
  return hand ? hand->get_component<HintHereManager>() : nullptr;
}

TileManager* HintHereManager::Board() const {
  platform::GameObject* root = world().find_with_tag("TileManager");
  return root ? root->get_component<TileManager>() : nullptr;
}

void HintHereManager::StartTable() {
  const TileManager* board = Board();
  const rules::Board* rules = board ? board->RulesBoard() : nullptr;
  if (!rules || table_ || pending_.valid()) return;
  if (!workBeside) {
    table_ = rules::WinDistances::explore(*rules, maxStates);
    return;
  }
  pending_ = platform::run_beside([board = *rules, limit = maxStates, stop = stop_.get_token()] {
    return rules::WinDistances::explore(board, limit, stop);
  });
}

bool HintHereManager::TakeTable() {
  if (table_) return true;
  if (!pending_.valid()) return false;
  // A worker's table is taken once it is done; without threads (the browser) the work runs now.
  if (pending_.wait_for(std::chrono::seconds(0)) == std::future_status::timeout) return false;
  table_ = pending_.get();
  return true;
}

rules::HintAnswer HintHereManager::AnswerFor(const rules::State& state) const {
  if (table_ && table_->complete()) return rules::hint_from_here(rules::Rules(table_->board()), *table_, state);
  const TileManager* board = Board();
  rules::SolveLimits limits;
  limits.max_states = kSearchStates;
  return board && board->RulesBoard() ? rules::hint_by_search(*board->RulesBoard(), state, limits)
                                      : rules::HintAnswer{};
}

HintHereManager::AskResult HintHereManager::Ask() {
  TileManager* board = Board();
  const rules::LevelPlay* play = board ? board->Play() : nullptr;
  const GameAA& aa = GameManager::AA();
  if (!play || asked_ || aa.isHintMode || aa.theyMet) return AskResult::Refused;
  const rules::State here = position_of(play->state());
  // After a fall there is nothing to work out, and nothing to spend.
  if (here.isGameOver) return Deliver({rules::HintKind::NoWin}, here);
  // The board's state is final once it takes swipes again (an undo's way back may still show).
  if (!board->TakesSwipes() || (spendsHints && aa.availableHints < 1)) return AskResult::Refused;
  StartTable();
  if (!TakeTable()) {
    asked_ = here;
    return AskResult::Working;
  }
  return Deliver(AnswerFor(here), here);
}

HintHereManager::AskResult HintHereManager::Deliver(const rules::HintAnswer& answer, const rules::State& state) {
  GameAA& aa = GameManager::AA();
  auto* hand_object = world().find_with_tag("Hand");
  HandNewManager* hand = hand_object ? hand_object->get_component<HandNewManager>() : nullptr;
  switch (answer.kind) {
    case rules::HintKind::Step:
      if (spendsHints) {
        if (aa.availableHints < 1) return AskResult::Refused;
        --aa.availableHints;
      }
      last_ = answer;
      ++answers_;
      AudioManager::Play2D("Hint", true);
      if (hand) hand->PointFromHere(answer.dir);
      pointing_ = state;
      return AskResult::Shown;
    case rules::HintKind::NoWin:
      last_ = answer;
      ++answers_;
      if (platform::GameObject* controller = world().find_with_tag("LevelManager"))
        world().send(*controller, kNoWinOperation);
      return AskResult::NoWin;
    case rules::HintKind::Unknown:
      break;
  }
  platform::log::warning("hint from here: the level is too large to work out a hint in time; nothing is shown");
  return AskResult::Unknown;
}

void HintHereManager::Update() {
  const TileManager* board = Board();
  const rules::LevelPlay* play = board ? board->Play() : nullptr;
  if (!play) return;
  if (workBeside) StartTable();
  const rules::State here = position_of(play->state());
  // The hand shows the step for the board it was asked on: a move, undo or restart ends it.
  if (pointing_ && !(*pointing_ == here)) {
    pointing_.reset();
    if (platform::GameObject* hand = world().find_with_tag("Hand"))
      if (auto* manager = hand->get_component<HandNewManager>()) manager->StopPointing();
  }
  if (asked_ && TakeTable()) {
    const rules::State asked = *asked_;
    asked_.reset();
    // The player moved on meanwhile: that answer would be for a board that is gone.
    if (asked == here && !GameManager::AA().isHintMode) Deliver(AnswerFor(here), here);
  }
}

void HintHereManager::OnDestroy() {
  // The worker looks at the request now and then; the future's end waits for it to stop.
  stop_.request_stop();
  pending_ = {};
}

}  // namespace game
