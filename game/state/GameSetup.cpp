// The first-run set-up: load the save, or keep the old entry aside and create fresh data.
#include "game/state/GameSetup.h"

#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/text/Localization.h"

#include <fmt/format.h>

namespace game {

void GameSetup::MarkDataVersion(platform::SaveStore& store) {
  if (!store.has(kBuildVersionKey)) store.set_float(kBuildVersionKey, kDefaultBuildVersion);
}

void GameSetup::Start() {
  keptAs_.reset();
  platform::SaveStore* store = DataManager::Store();
  if (!store) {
    // DataManager::Save logs the missing store itself; the run goes on with fresh data in memory.
    platform::log::error("first-run set-up: no save store is open; fresh data is made for this run only");
    FillFreshRecord();
    outcome_ = Outcome::Created;
    return;
  }
  const bool hadVersion = store->has(kBuildVersionKey);
  const float stored = store->get_float(kBuildVersionKey, 0.0f);
  if (!DeleteData && stored == buildVersion) {
    if (PlaySavedEntry(Outcome::Loaded)) return;
    // Missing, or undecodable and already moved aside by the store with its own error line.
    platform::log::warning(
        "first-run set-up: build version {} is stored but there is no readable save entry {}; "
        "creating fresh data",
        buildVersion, DataManager::kEntry);
  }
  CreateData(stored, hadVersion);
}

bool GameSetup::PlaySavedEntry(Outcome whenLoaded) {
  const platform::EntryLoad loaded = DataManager::Load();
  if (loaded == platform::EntryLoad::Loaded) {
    outcome_ = whenLoaded;
    // A language asked for on the command line plays this run, as if picked in the settings, over
    // the one saved (which a new game's device language only ever sets once).
    if (const auto* device = world().find_service<platform::Device>())
      if (const auto& asked = device->interface_language_override()) GameManager::AA().language = *asked;
    ApplyLanguage();
    return true;
  }
  if (loaded == platform::EntryLoad::Unreadable) {
    PlayWithoutSaving();
    return true;
  }
  return false;
}

void GameSetup::PlayWithoutSaving() {
  // DataManager refuses to save over an entry it could not read; the player's data stays as it is.
  platform::log::error(
      "first-run set-up: the save entry {} could not be read from {}; this run plays fresh data "
      "and saves nothing over it",
      DataManager::kEntry, DataManager::Store()->file().string());
  FillFreshRecord();
  outcome_ = Outcome::Unsaved;
}

void GameSetup::FillFreshRecord() {
  // Fresh means fresh: a default record, whatever this run held before.
  GameManager::AA(GameAA{});
  GameAA& aa = GameManager::AA();
  aa.language = world().service<platform::Device>().interface_language();
  if (totalLevels < 0) {
    platform::log::error("first-run set-up: totalLevels is {}; the catalogue is created empty", totalLevels);
  } else {
    aa.levels.resize(static_cast<std::size_t>(totalLevels));
  }
  aa.availableHints = initialHints;
  ApplyLanguage();
}

std::optional<std::string> GameSetup::FreeAsideName(float storedVersion, bool hadVersion) const {
  platform::SaveStore& store = *DataManager::Store();
  const std::string base = std::string(kAsidePrefix) + (hadVersion ? fmt::format("{}", storedVersion) : "none");
  if (!store.has_entry(base)) return base;
  for (int n = 2; n <= kMaxAsideCopies; ++n) {
    std::string name = fmt::format("{}-{}", base, n);
    if (!store.has_entry(name)) return name;
  }
  return std::nullopt;
}

void GameSetup::CreateData(float storedVersion, bool hadVersion) {
  platform::SaveStore& store = *DataManager::Store();
  bool failed = false;
  const bool hasOld = store.read_entry(DataManager::kEntry, failed).has_value();
  if (failed) {
    DataManager::Load();  // reports Unreadable and makes DataManager refuse to save over the entry
    PlayWithoutSaving();
    return;
  }
  if (hasOld) {
    const std::optional<std::string> aside = FreeAsideName(storedVersion, hadVersion);
    if (!aside || !store.copy_entry(DataManager::kEntry, *aside)) {
      // Without a copy the fresh data would destroy the player's progress: play the old entry.
      platform::log::error(
          "first-run set-up: could not keep save entry {} aside in {}; keeping the old data and "
          "trying again at the next start",
          DataManager::kEntry, store.file().string());
      if (PlaySavedEntry(Outcome::KeptOld)) return;
      // The old entry could not be decoded either; the store has moved it aside: carry on fresh.
    } else {
      keptAs_ = aside;
      platform::log::warning("first-run set-up: {}; the old save entry {} is kept as {} and fresh data is created",
                             DeleteData ? std::string("data deletion is switched on")
                             : hadVersion
                                 ? fmt::format("build version changed from {} to {}", storedVersion, buildVersion)
                                 : std::string("no build version is stored"),
                             DataManager::kEntry, *aside);
    }
  }
  store.set_float(kBuildVersionKey, buildVersion);
  FillFreshRecord();
  DataManager::Save();
  outcome_ = Outcome::Created;
}

void GameSetup::ApplyLanguage() const {
  if (auto* texts = world().find_service<platform::Localization>())
    texts->set_language(GameManager::AA().language.value_or(""));
}

}  // namespace game
