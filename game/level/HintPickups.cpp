// Hint pick-up places (see HintPickups.h).
#include "game/level/HintPickups.h"

#include "game/level/HintManager.h"
#include "game/state/GameAA.h"
#include "game/state/LevelFile.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace game {

namespace {
constexpr std::string_view kPickupMesh = "HintPickup";
// A miss in find returns a reference to this vector, so it has to outlive the call; a local one
// would dangle.
const std::vector<platform::Vec3> kNone;
}  // namespace

HintPickupTable::HintPickupTable(platform::World& world) : world_(&world) {
  // The world gets this table's own address, so the table must stay where it is while registered.
  world.provide<HintPickupTable>(this);
}

HintPickupTable::~HintPickupTable() {
  // Withdraws the service only if it is still this table, so a table registered later in the same
  // world stays. A default-constructed table has no world and skips this.
  if (world_ && world_->find_service<HintPickupTable>() == this) world_->provide<HintPickupTable>(nullptr);
}

void HintPickupTable::set(std::string levelName, std::vector<platform::Vec3> tilePositions) {
  // An empty list removes the entry, so the map holds no empty lists and find answers such a level
  // with kNone.
  if (tilePositions.empty()) {
    pickups_.erase(levelName);
    return;
  }
  pickups_[std::move(levelName)] = std::move(tilePositions);
}

const std::vector<platform::Vec3>& HintPickupTable::find(std::string_view levelName) const {
  const auto it = pickups_.find(levelName);
  return it == pickups_.end() ? kNone : it->second;
}

std::size_t HintPickupTable::load_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // If the folder can't be opened, ec is set and the iterator equals the end, so the loop adds
  // nothing and the check below reports it.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) {
    platform::log::error("hint pick-ups: cannot list {}: {}; no level has pick-ups", folder.string(), ec.message());
    return 0;
  }
  // Directory order is unspecified. Sorting makes the outcome repeatable: when two files name the
  // same level, the later path replaces the earlier one's list.
  std::sort(files.begin(), files.end());
  std::size_t with = 0;
  for (const auto& file : files) {
    LevelFileResult result = read_level_file(file);
    if (!result) {
      platform::log::error("hint pick-ups: {}; that level gets none", result.error);
      continue;
    }
    if (result.hintPickups.empty()) continue;
    set(result.level->name, std::move(result.hintPickups));
    ++with;
  }
  return with;
}

int spawn_hint_pickups(platform::World& world) {
  const auto* table = world.find_service<HintPickupTable>();
  const GameAA& aa = GameManager::AA();
  const Level* level = CurrentLevel(aa);
  if (!table || !level) return 0;
  int placed = 0;
  for (const platform::Vec3& tile : table->find(level->name)) {
    platform::GameObject& pickup = world.create("HintPickup");
    // HintManager measures its reach from this raised point. With the character 0.3 below it, the
    // 0.51 reach leaves about 0.41 sideways, since 0.51² − 0.3² ≈ 0.41².
    pickup.set_position(tile + platform::Vec3(0.0f, HintPickupTable::kHeight, 0.0f));
    pickup.add_component<platform::MeshRenderer>().mesh = std::string(kPickupMesh);
    pickup.add_component<HintManager>();
    ++placed;
  }
  return placed;
}

}  // namespace game
