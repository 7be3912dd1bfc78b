// Saving and loading the game state through the save container.
#include "game/state/DataManager.h"

#include "game/state/SaveRecords.h"
#include "platform/device/Log.h"

#include <utility>

namespace game {
namespace {

// A byte budget that holds a full catalogue without regrowing (100 levels of 40 tiles is ~60 KiB).
constexpr std::size_t kEntryReserve = 96 * 1024;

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
  writer.reserve(kEntryReserve);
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
  if (!store_) {
    platform::log::error("save: no save store is set; nothing was loaded and the game state is unchanged");
    return platform::EntryLoad::Missing;
  }
  GameAA loaded;
  const platform::EntryLoad result =
      store_->load_entry(kEntry, [&](platform::SaveReader& reader) { loaded = read_record<GameAA>(reader); });
  if (result == platform::EntryLoad::Loaded) {
    GameManager::AA(std::move(loaded));
  } else if (result == platform::EntryLoad::SetAside && store_->has_entry(kEntry)) {
    damagedInPlace_ = true;
  }
  return result;
}

}  // namespace game
