// The guest record of a level played from outside the catalogue.
#include "game/state/GuestPlay.h"

#include "platform/device/Log.h"

namespace game {

// Holds a value exactly while a guest plays: Begin fills it, End empties it, and Active() looks at
// nothing else.
std::optional<GameAA> GuestPlay::stashed_;
std::string GuestPlay::returnScene_;
bool GuestPlay::tutorial_ = false;

namespace {

// What the player chose and owns, which a guest level plays with and may change.
void carry_settings(const GameAA& from, GameAA& to) {
  to.language = from.language;
  to.sfxOnOff = from.sfxOnOff;
  to.dialogsOnOff = from.dialogsOnOff;
  to.shadowOnOff = from.shadowOnOff;
  to.supportsShadow = from.supportsShadow;
  to.availableHints = from.availableHints;
  to.adFree = from.adFree;
  to.genuine = from.genuine;
  to.showGPS = from.showGPS;
}

}  // namespace

void GuestPlay::Begin(Level level, std::string returnScene, bool tutorial) {
  // Stashing over a waiting record would lose the player's progress, so the earlier guest ends
  // first and its outcome is dropped.
  if (Active()) End();
  GameAA guest;
  // The settings are copied before the move into stashed_ leaves the current record moved-from.
  carry_settings(GameManager::AA(), guest);
  guest.levels.push_back(std::move(level));
  LevelProps props;
  props.levelUnlock = true;
  guest.levelProps.push_back(props);
  guest.currentLevelID = 0;
  guest.totalLevels = 1;
  stashed_ = std::move(GameManager::AA());
  returnScene_ = std::move(returnScene);
  tutorial_ = tutorial;
  GameManager::AA(std::move(guest));
  platform::log::info("guest level: \"{}\" plays on a record of its own; the player's record waits aside",
                      GameManager::AA().levels.front().name);
}

std::optional<GuestPlay::Outcome> GuestPlay::End() {
  if (!Active()) return std::nullopt;
  const GameAA& guest = GameManager::AA();
  Outcome outcome;
  // A guest record without progress reports the defaults: not won, 0 moves, 0 stars.
  if (!guest.levelProps.empty()) {
    const LevelProps& p = guest.levelProps.front();
    outcome.won = p.levelComplete;
    outcome.bestMoves = p.bestMoves;
    outcome.stars = p.stars;
  }
  GameAA player = std::move(*stashed_);
  stashed_.reset();
  // guest refers to the live record, so its settings must be read before the next line overwrites
  // it with the player's.
  carry_settings(guest, player);
  GameManager::AA(std::move(player));
  tutorial_ = false;
  return outcome;
}

}  // namespace game
