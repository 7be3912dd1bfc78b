// GameSetup: the first-run set-up that loads the save or creates fresh data (language from the
// device, an empty level catalogue, the starting hints) and saves it.
#pragma once

#include "platform/core/Component.h"

namespace platform {
class SaveStore;
}

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// Runs once, at its Start: the intro scene creates it before the level authoring components and
// the intro, so the catalogue exists before they start and before anything else loads the save.
//
// Fresh data is created on a first run (no "BuildVersion" stored), when the stored build version
// differs from `buildVersion`, when `DeleteData` is set, and when the stored version matches but
// the save entry "PL" is missing or unreadable. A "PL" entry that fresh data would replace is
// first copied aside as "PL.before-<stored version>" (a free name, "-2", "-3" ... added when it is
// taken), with a warning line, so no player's progress is ever destroyed by a version change.
class GameSetup : public platform::Component {
 public:
  static constexpr std::string_view kBuildVersionKey = "BuildVersion";
  static constexpr std::string_view kAsidePrefix = "PL.before-";
  // Copies kept aside before a set-up gives up and keeps playing the old entry.
  static constexpr int kMaxAsideCopies = 100;

  static constexpr float kDefaultBuildVersion = 0.001f;
  static constexpr std::int32_t kDefaultTotalLevels = 100;
  static constexpr std::int32_t kDefaultInitialHints = 3;

  float buildVersion = kDefaultBuildVersion;
  bool DeleteData = false;
  std::int32_t achievements = 0;  // not used
  std::int32_t totalLevels = kDefaultTotalLevels;
  std::int32_t initialHints = kDefaultInitialHints;

  void Start() override;

  // Data made without the set-up (a level scene started on its own, the simulator's scene mode) is
  // marked with this build's data version when the store holds none, so that the set-up at the
  // game's next start plays it instead of keeping it aside as from an unknown version.
  static void MarkDataVersion(platform::SaveStore& store);

  // What the last Start did (tests and the intro's log read it).
  // Unsaved: the save entry could not be read at all; the run plays fresh data and saves nothing.
  enum class Outcome { NotRun, Loaded, Created, KeptOld, Unsaved };
  Outcome outcome() const { return outcome_; }
  // The name the old "PL" entry was copied to, when fresh data replaced one.
  const std::optional<std::string>& keptAs() const { return keptAs_; }

 private:
  void CreateData(float storedVersion, bool hadVersion);
  void FillFreshRecord();
  void PlayWithoutSaving();
  // Loads the save entry and plays it (outcome `whenLoaded`), or plays without saving when it
  // cannot be read; false when there is nothing to play from (missing, or undecodable and moved
  // aside by the store).
  bool PlaySavedEntry(Outcome whenLoaded);
  std::optional<std::string> FreeAsideName(float storedVersion, bool hadVersion) const;
  void ApplyLanguage() const;

  Outcome outcome_ = Outcome::NotRun;
  std::optional<std::string> keptAs_;
};

}  // namespace game
