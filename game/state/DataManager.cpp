// Saving and loading the game state through the save container.
#include "game/state/DataManager.h"

#include "game/state/GuestPlay.h"
#include "game/state/SaveRecords.h"
#include "platform/device/Log.h"

#include <utility>

namespace game {
namespace {

// Stored sizes (tag + payload) of the values, for reserving an entry's bytes in one go.
constexpr std::size_t kBoolBytes = 2;
constexpr std::size_t kIntBytes = 5;  // int32, float32, enumerations and list lengths alike
constexpr std::size_t kVec2Bytes = 9;
constexpr std::size_t kVec3Bytes = 13;
constexpr std::size_t kTextBytes = 6;  // a present text, before its characters
constexpr std::size_t kAbsentTextBytes = 2;

std::size_t text_bytes(const std::optional<std::string>& text) {
  return text ? kTextBytes + text->size() : kAbsentTextBytes;
}

// The entry's size, so that encoding a big catalogue never regrows the buffer.
std::size_t entry_bytes(const GameAA& aa) {
  constexpr std::size_t kTile = kIntBytes + kVec3Bytes + 4 * kBoolBytes;
  constexpr std::size_t kLevelFixed = 3 * kIntBytes + 4 * kIntBytes + kVec3Bytes + kVec2Bytes + 2 * kBoolBytes;
  constexpr std::size_t kProps = 6 * kIntBytes + 2 * kBoolBytes;
  std::size_t n = 1 + 16 * kBoolBytes + 12 * kIntBytes + text_bytes(aa.language);
  for (const Level& level : aa.levels) {
    n += kLevelFixed + kTextBytes + level.name.size() + level.tiles.size() * kTile + level.hints.size() * kIntBytes;
    for (const dlg& line : level.dialogs) n += 4 * kIntBytes + text_bytes(line.text);
  }
  return n + aa.levelProps.size() * kProps;
}

}  // namespace

platform::SaveStore* DataManager::store_ = nullptr;
bool DataManager::damagedInPlace_ = false;

void DataManager::SetStore(platform::SaveStore* store) {
  store_ = store;
  damagedInPlace_ = false;
}

platform::SaveStore* DataManager::Store() {
  return store_;
}

platform::SaveBytes DataManager::Encode(const GameAA& record) {
  platform::SaveWriter writer;
  writer.reserve(entry_bytes(record));
  write_record(writer, record);
  return writer.take();
}

GameAA DataManager::Decode(const platform::SaveBytes& bytes) {
  platform::SaveReader reader(bytes);
  GameAA record = read_record<GameAA>(reader);
  reader.expect_end();
  return record;
}

bool DataManager::Save() {
  // A guest level's record is the guest's own: the player's record stays as it was last saved.
  if (GuestPlay::Active()) return true;
  if (!store_) {
    platform::log::error("save: no save store is set; the game state was not saved and the game goes on");
    return false;
  }
  if (damagedInPlace_) {
    platform::log::error(
        "save: entry \"{}\" in {} is unreadable and could not be kept aside; not saving over it, the game goes on",
        kEntry, store_->file().string());
    return false;
  }
  // write_entry logs its own error line and keeps the old entry when it fails.
  return store_->write_entry(kEntry, Encode(GameManager::AA()));
}

platform::EntryLoad DataManager::Load() {
  // The guest record is the game state of a guest level's scenes, as the save is of the others.
  if (GuestPlay::Active()) return platform::EntryLoad::Loaded;
  if (!store_) {
    platform::log::error("save: no save store is set; nothing was loaded and the game state is unchanged");
    return platform::EntryLoad::Missing;
  }
  GameAA loaded;
  const platform::EntryLoad result =
      store_->load_entry(kEntry, [&](platform::SaveReader& reader) { loaded = read_record<GameAA>(reader); });
  if (result == platform::EntryLoad::Loaded) {
    GameManager::AA(std::move(loaded));
  } else if (result == platform::EntryLoad::Unreadable ||
             (result == platform::EntryLoad::SetAside && store_->has_entry(kEntry))) {
    damagedInPlace_ = true;
  }
  return result;
}

}  // namespace game
