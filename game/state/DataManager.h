// Saving and loading the game state as the save entry "PL".
#pragma once

#include "game/state/GameAA.h"
#include "platform/storage/SaveStore.h"

#include <string_view>

namespace game {

// The game state goes into one entry of the save container, written whole at each save point and
// read back whole (layout in SaveRecords.h). Static: the host opens the SaveStore and hands it over
// with SetStore before the first save or load; tests hand over a store in a scratch folder.
class DataManager {
 public:
  DataManager() = delete;

  static constexpr std::string_view kEntry = "PL";

  // The open store that Save and Load use; nullptr detaches it (the host does so before closing
  // the store). Not owned.
  static void SetStore(platform::SaveStore* store);
  static platform::SaveStore* Store();

  // Writes the current record (GameManager::AA()) as "PL", replacing the previous entry whole.
  // On failure the previous entry stays as it was, one error line says why, the game goes on and
  // the result is false. While a guest level plays (GuestPlay.h) nothing is written.
  static bool Save();

  // Reads "PL" into a new record and makes it current (Loaded). Without an entry nothing changes
  // (Missing). An entry that cannot be read is kept aside under another name with an error line,
  // and the current record stays as it was (SetAside): callers treat that like a first run. While
  // a guest level plays its record stays current (Loaded).
  // Never throws.
  static platform::EntryLoad Load();

  // The entry's bytes for a record, and the record from an entry's bytes (the fuzz target and the
  // tools use these; the second throws platform::SaveFormatError on a damaged entry).
  static platform::SaveBytes Encode(const GameAA& record);
  static GameAA Decode(const platform::SaveBytes& bytes);

 private:
  static platform::SaveStore* store_;
  // Set when an unreadable "PL" could not be moved aside: saving would overwrite the only copy of
  // the player's data, so saves are refused until a store is set again.
  static bool damagedInPlace_;
};

}  // namespace game
