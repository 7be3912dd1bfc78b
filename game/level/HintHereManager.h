// The hint from here, on the object tagged "Hand" beside the hand's own manager: the next step of a
// shortest win from the board as it stands, pointed at by the hand (the step is not played for the
// player), or word that no win can be reached from here any more.
//
// The answers come from the level's table of distances to its wins (rules::WinDistances), which
// knows every position of the level once made. The table is made at the first ask, in that frame;
// a host that plays in real time makes it ahead on a worker beside the game instead (`workBeside`),
// so every ask is answered within its frame, and an ask that comes before the table is done is
// answered when it is.
#pragma once

#include "game/rules/HintFromHere.h"
#include "game/rules/State.h"
#include "game/rules/WinDistances.h"
#include "platform/core/Component.h"
#include "platform/core/LibraryGaps.h"

#include <cstdint>
#include <future>
#include <optional>
#include <string_view>

namespace game {

class TileManager;

class HintHereManager : public platform::Component {
 public:
  // The operation sent by name to the level controller's object when no win can be reached.
  static constexpr std::string_view kNoWinOperation = "NoWinFromHere";
  // A level whose table cannot be made (too many boards) is answered by a search from the board
  // as it stands, given this many boards: an answer within a frame, or none.
  static constexpr std::size_t kSearchStates = 20'000;

  // Each step shown takes one hint from the stock (the level scene); a word that no win can be
  // reached is free.
  bool spendsHints = false;
  // The table is made ahead, on a worker, as soon as the board is built.
  bool workBeside = false;
  std::size_t maxStates = rules::WinDistances::kDefaultMaxStates;

  enum class AskResult {
    Shown,    // the hand points at the step
    NoWin,    // no win can be reached from here: the controller says so
    Working,  // the table is being made; the answer comes when it is done
    Refused,  // not now: the board moves, hint mode is on, the level is won, no hint in stock, an
              // answer already on its way, or a level the rules cannot play
    Unknown,  // the level is too large to answer in time; nothing is shown or spent
  };

  // Asks for the hint from here.
  AskResult Ask();
  // The last answer given (a step or no win), and how many have been given, for read-outs.
  const std::optional<rules::HintAnswer>& LastAnswer() const { return last_; }
  std::uint64_t Answers() const { return answers_; }
  // The manager of the world's hint hand; nullptr without one.
  static HintHereManager* Find(platform::World& world);
  // An ask waits for the table.
  bool Waiting() const { return asked_.has_value(); }

  void Update() override;
  void OnDestroy() override;

 private:
  TileManager* Board() const;
  void StartTable();
  bool TakeTable();  // true once the table is there (or known to be out of reach)
  rules::HintAnswer AnswerFor(const rules::State& state) const;
  AskResult Deliver(const rules::HintAnswer& answer, const rules::State& state);

  std::optional<rules::WinDistances> table_;
  std::future<rules::WinDistances> pending_;
  platform::stop_source stop_;
  std::optional<rules::State> asked_;     // the board an answer is waited for
  std::optional<rules::State> pointing_;  // the board the hand points for: it stops at the next move
  std::optional<rules::HintAnswer> last_;
  std::uint64_t answers_ = 0;
};

}  // namespace game
