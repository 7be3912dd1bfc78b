// Board construction from the current level, its rules, the characters' placement and the in-place
// restart.
#include "game/board/TileManager.h"

#include "game/board/BoardLayers.h"
#include "game/board/NextTileManager.h"
#include "game/board/TileMovement.h"
#include "game/characters/PlayerController.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/device/Random.h"
#include "platform/scene/Pool.h"
#include "platform/tween/TweenSystem.h"

namespace game {

using platform::GameObject;
using platform::ObjRef;
using platform::Vec3;

ObjRef TileManager::zada;
ObjRef TileManager::revu;

namespace {
constexpr std::string_view kTilesPool = "Tiles";
constexpr std::string_view kExtraPool = "Extra";
constexpr std::string_view kCharactersPool = "Characters";
const platform::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

bool names_start_or_end(TileType type) {
  const std::string_view name = enum_name(type);
  return name.find("Start") != std::string_view::npos || name.find("End") != std::string_view::npos;
}

// What the kind of a tile does to it once it stands on the board.
struct TypeAction {
  float yaw = 0.0f;
  bool start = false;  // Zada's start tile
  bool end = false;    // Revu's start tile
  bool raise = false;  // a second-floor tile
};

TypeAction action_of(TileType type) {
  switch (type) {
    case TileType::StartLeft:
      return {-90.0f, true, false, false};
    case TileType::StartRight:
      return {90.0f, true, false, false};
    case TileType::StartUp:
      return {0.0f, true, false, false};
    case TileType::StartDown:
      return {180.0f, true, false, false};
    case TileType::EndLeft:
      return {-90.0f, false, true, false};
    case TileType::EndRight:
      return {90.0f, false, true, false};
    case TileType::EndUp:
      return {0.0f, false, true, false};
    case TileType::EndDown:
      return {180.0f, false, true, false};
    case TileType::Empty2nd:
    case TileType::Robot:
      return {0.0f, false, false, true};
    default:
      break;
  }
  // Conveyor templates point along -x unturned; the yaw points them where they carry.
  switch (conveyor_direction(type)) {
    case MoveDir::Up:
      return {90.0f};
    case MoveDir::Down:
      return {-90.0f};
    case MoveDir::Left:
      return {0.0f};
    case MoveDir::Right:
      return {180.0f};
    case MoveDir::None:
      break;
  }
  return {};
}
}  // namespace

TileManager::TileManager() = default;
TileManager::~TileManager() = default;

PlayerController* TileManager::ZadaController() {
  GameObject* o = zada.get();
  return o ? o->get_component<PlayerController>() : nullptr;
}

PlayerController* TileManager::RevuController() {
  GameObject* o = revu.get();
  return o ? o->get_component<PlayerController>() : nullptr;
}

const Level* TileManager::CurrentLevel() const {
  return game::CurrentLevel(GameManager::AA());
}

void TileManager::Start() {
  BuildBoard();
}

void TileManager::OnDestroy() {
  // The characters die with the board; nothing may follow the references into a gone world.
  for (ObjRef* placed : {&zada, &revu}) {
    GameObject* character = placed->get();
    if (character && character->is_descendant_of(object())) *placed = {};
  }
}

void TileManager::BuildBoard() {
  const Level* level = CurrentLevel();
  if (!level) {
    platform::log::error("board: level {} is not in the catalogue of {} levels; no board built",
                         GameManager::AA().currentLevelID, GameManager::AA().levels.size());
    return;
  }
  tiles = level->tiles;
  const bool liftOn = level->isLiftOn;
  int tileID = 0;
  for (const tls& record : tiles) {
    if (record.type == TileType::Slot) {
      GameObject& slot = world().create("Slot", &object());
      slot.set_position(record.pos);
      slots.push_back(slot.ref());
      slotsInitPos.push_back(record.pos);
    } else if (!CreateTile(record, tileID)) {
      return;
    }
    ++tileID;
  }
  GameManager::AA().liftOnOff = liftOn;
  // No character has come to rest yet, so the lifts carry nobody.
  if (liftOn) LiftTiles();
  BuildRules(*level);
}

void TileManager::BuildRules(const Level& level) {
  rules::BoardError why;
  rulesBoard_ = rules::build_board(level, &why);
  if (!rulesBoard_) {
    platform::log::error("board: level {} (\"{}\") cannot be played: {}: {}; no swipe is taken",
                         GameManager::AA().currentLevelID, level.name, why.path, why.reason);
    return;
  }
  rules_ = std::make_unique<rules::Rules>(*rulesBoard_);
  play_ = std::make_unique<rules::LevelPlay>(*rules_);
  for (const rules::DynamicTile& d : rulesBoard_->dynamic) {
    platform::ObjRef object;
    for (const BuiltTile& built : builtTiles)
      if (built.tileID == d.record) object = built.tile;
    if (GameObject* tile = object.get())
      if (auto* slide = tile->get_component<TileMovement>()) slide->movingIndex = static_cast<int>(moving_.size());
    moving_.push_back(object);
  }
}

std::string_view TileManager::GetTileName(const tls& _tile) {
  switch (_tile.type) {
    case TileType::Lift:
      return "HorVertStillTile";
    case TileType::Empty:
    case TileType::Empty2nd:
      return _tile.endPoint ? "EndPointTile" : "EmptyTile1";
    case TileType::Robot:
      return "Robot";
    case TileType::Slot:
      return "EmptyTile";
    default:
      break;
  }
  if (names_start_or_end(_tile.type)) return "StartEndTile";
  const std::string_view name = enum_name(_tile.type);
  if (name.starts_with("BandaEmpty")) return "BandaEmptyTile";
  if (name.starts_with("BandaDos")) return "BandaDosTile";
  if (name.starts_with("Banda")) return "BandaTile";
  return "EmptyTile";
}

TileManager::Placement TileManager::PlacementOf(const tls& _tile) {
  const TypeAction action = action_of(_tile.type);
  const std::string_view templateName =
      _tile.liftOn ? "LiftOnOff" : (names_start_or_end(_tile.type) ? "StartEndTile" : GetTileName(_tile));
  return {templateName, action.yaw, action.raise};
}

bool TileManager::CreateTile(const tls& _tile, int tileID) {
  platform::World& w = world();
  auto& pool = w.service<platform::Pool>();
  const Placement placement = PlacementOf(_tile);
  const std::string_view templateName = placement.templateName;
  GameObject* tile = pool.spawn(kTilesPool, templateName, _tile.pos, kNoRotation, &object());
  if (!tile) {
    platform::log::error(
        "board: tile {} ({}) needs the template \"{}\" of the pool \"{}\", which is missing; the "
        "board is built up to the tile before it",
        tileID, enum_name(_tile.type), templateName, kTilesPool);
    return false;
  }

  auto& info = tile->add_component<NextTileManager>();
  info.type = _tile.type;
  info.still = _tile.still;
  info.endPoint = _tile.endPoint;
  info.liftOn = _tile.liftOn;

  if (templateName.find("Empty") != std::string_view::npos) {
    // A look of its own for every plain tile: a quarter turn one to four times.
    const int turns = w.service<platform::Random>().range(1, 5);
    tile->add_yaw(static_cast<float>(turns * kRightAngle));
  }

  GameAA& aa = GameManager::AA();
  if (_tile.hasStar) {
    pool.spawn(kExtraPool, "Star", _tile.pos + Vec3(0.0f, kStarHeight, 0.0f), kNoRotation, tile);
    aa.isStarMode = true;
  }

  const TypeAction action = action_of(_tile.type);
  if (placement.yaw != 0.0f) tile->add_yaw(placement.yaw);
  if (action.start || action.end) {
    tile->set_name(std::string(enum_name(_tile.type)));
    (action.start ? aa.startTile : aa.endTile) = info.ref_as(&info);
    InstantiateCharacter(action.start, _tile.pos);
  }
  if (placement.raised) {
    tile->set_position(tile->position() + Vec3(0.0f, kSecondFloorRise, 0.0f));
    tile->set_layer(kSecondFloorLayer);
  }

  builtTiles.push_back({tileID, tile->ref(), _tile.type});
  if (!_tile.still) TakeSnapshot(*tile, tileID);
  return true;
}

void TileManager::TakeSnapshot(GameObject& tile, int tileID) {
  tilesToHint.push_back({tileID, tile.ref(), tile.name(), tile.position(), tile.rotation()});
}

void TileManager::InstantiateCharacter(bool flag, const Vec3& pos) {
  const std::string_view name = flag ? "Zada" : "Revu";
  GameObject* character = world().service<platform::Pool>().spawn(
      kCharactersPool, name, pos + Vec3(0.0f, kCharacterDropHeight, 0.0f), kNoRotation, &object());
  if (!character) {
    platform::log::error("board: the character template \"{}\" of the pool \"{}\" is missing; {} is not placed", name,
                         kCharactersPool, name);
    return;
  }
  (flag ? zada : revu) = character->ref();
  character->set_local_yaw(kCharacterYaw);
  if (auto* controller = character->get_component<PlayerController>())
    controller->onBeat = [board = ref_as(this)](rules::Cause cause, int who) {
      if (TileManager* tiles = board.get()) tiles->Beat(cause, who);
    };
}

void TileManager::ResetTile() {
  if (play_) play_->restart();
  Note(ReplayStep::Reset);
  ShowStart();
}

void TileManager::ShowStart() {
  EndFlourishes();
  GameAA& aa = GameManager::AA();
  aa.moves = 0;
  // What the last swipe still had to show is dropped with it.
  log_.clear();
  shown_.clear();
  unshown_ = 0;
  PlayerController* zadaController = ZadaController();
  PlayerController* revuController = RevuController();
  if (zadaController) zadaController->ResetPlayer();
  if (revuController) revuController->ResetPlayer();

  // A slide, a drop or a lift still under way would carry a tile off its restored place.
  auto& tweens = world().service<platform::TweenSystem>();
  for (const htls& snapshot : tilesToHint) {
    GameObject* tile = snapshot.tile.get();
    if (!tile) continue;
    tweens.kill_all(*tile);
    if (auto* slide = tile->get_component<TileMovement>()) slide->once = false;
    tile->set_name(snapshot.name);
    tile->set_position(snapshot.pos);
    tile->set_rotation(snapshot.rot);
  }
  for (std::size_t i = 0; i < slots.size() && i < slotsInitPos.size(); ++i)
    if (GameObject* slot = slots[i].get()) slot->set_position(slotsInitPos[i]);

  const Level* level = CurrentLevel();
  aa.liftOnOff = level && level->isLiftOn;
  if (aa.liftOnOff) {
    LiftTiles();
  } else {
    isLifted = false;
  }
}

}  // namespace game
