// The headless play session (see PlaySession.h).
#include "game/board/PlaySession.h"

#include "game/audio/AudioManager.h"
#include "game/board/BoardScene.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/input/ScreenGesture.h"
#include "game/level/HintHereManager.h"
#include "platform/audio/SilentBackend.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"

namespace game {

namespace {
constexpr int kSceneListPosition = 1;  // position 0 is the start-up scene
constexpr std::string_view kDefaultSceneName = "Level1";
constexpr std::string_view kWho = "play session";
int live_sessions = 0;  // sessions share the process-wide game state and sound manager

// Counts a new session and mends its options, with an error line for each mend.
SessionOptions open_session(SessionOptions options) {
  if (live_sessions++ > 0)
    platform::log::warning(
        "play session: another session is still open; both share the game state, so the "
        "older one should be closed first");
  options.fps = playable_fps(kWho, options.fps, SessionOptions::kDefaultFps);
  if (options.levelIndex < 0) {
    platform::log::error("play session: catalogue index {} is negative; the level goes to index 0", options.levelIndex);
    options.levelIndex = 0;
  }
  return options;
}
}  // namespace

PlaySession::PlaySession(Level level, SessionOptions options)
    : options_(open_session(options)),
      frames_(
          {std::string(kWho), options_.fps, options_.settleSeconds, [this] { step(); }, [this] { return settled(); }}) {
  GameAA fresh;
  fresh.levels.resize(static_cast<std::size_t>(options_.levelIndex) + 1);
  const std::string scene(level.name.empty() ? kDefaultSceneName : scene_of(level.name));
  fresh.levels[static_cast<std::size_t>(options_.levelIndex)] = std::move(level);
  fresh.currentLevelID = options_.levelIndex;
  GameManager::AA(std::move(fresh));

  platform::EngineOptions engine_options;
  if (!options_.recordSounds) {
    engine_options.audio_backend = [](const platform::Clock&) { return std::make_unique<platform::SilentBackend>(); };
  }
  engine_ = std::make_unique<platform::Engine>(std::move(engine_options));
  engine_->random().set_seed(options_.seed);
  host_ = std::make_unique<platform::HeadlessHost>(engine_->world(), 1.0 / options_.fps);
  engine_->scenes().register_scene(scene, kSceneListPosition, [](platform::World& w) { build_board_scene(w); });
  engine_->scenes().load(scene);
}

PlaySession::~PlaySession() {
  --live_sessions;
  host_.reset();
  engine_.reset();
  // The tile references of the state pointed into the world that just went away.
  GameManager::AA().startTile = {};
  GameManager::AA().endTile = {};
}

void PlaySession::step() {
  host_->run_frames(1);
  if (observer_) observer_();
}

bool PlaySession::start() {
  const bool ready = run_until(
      [this] {
        const ScreenGesture* swipes = gesture();
        const PlayerController* z = zada();
        const PlayerController* r = revu();
        return swipes && swipes->initMove && z && r && z->isReady && r->isReady;
      },
      options_.settleSeconds);
  if (!ready)
    platform::log::error("play session: the characters were not ready after {} s; no swipe will be taken",
                         options_.settleSeconds);
  return ready;
}

bool PlaySession::settled() const {
  // A swipe kept for when the board is at rest moves it in the next frame.
  if (const ScreenGesture* swipes = gesture(); swipes && swipes->Buffered() != MoveDir::None) return false;
  if (engine_->tweens().is_tweening() || engine_->world().pending_calls() > 0) return false;
  const TileManager* tiles = board();
  return !tiles || tiles->IsSettled();
}

bool PlaySession::swipe(MoveDir dir) {
  const int before = moves();
  frames_.held_swipe(engine_->input(), dir);
  return moves() > before;
}

bool PlaySession::undo() {
  TileManager* tiles = board();
  const bool undone = tiles && tiles->Undo();
  run_until_settled();
  return undone;
}

bool PlaySession::redo() {
  TileManager* tiles = board();
  const bool redone = tiles && tiles->Redo();
  run_until_settled();
  return redone;
}

std::optional<rules::HintAnswer> PlaySession::hint_from_here() {
  HintHereManager* hints = HintHereManager::Find(world());
  if (!hints) return std::nullopt;
  const std::uint64_t before = hints->Answers();
  if (hints->Ask() == HintHereManager::AskResult::Refused) return std::nullopt;
  run_until([hints, before] { return hints->Answers() != before; }, options_.settleSeconds);
  return hints->Answers() != before ? hints->LastAnswer() : std::nullopt;
}

void PlaySession::reset() {
  if (TileManager* tiles = board()) tiles->ResetTile();
  run_until_settled();
}

const GameAA& PlaySession::state() const {
  return GameManager::AA();
}
int PlaySession::moves() const {
  return GameManager::AA().moves;
}

PlayerController* PlaySession::zada() const {
  return TileManager::ZadaController();
}
PlayerController* PlaySession::revu() const {
  return TileManager::RevuController();
}

platform::Vec3 PlaySession::zada_position() const {
  const PlayerController* z = zada();
  return z ? z->object().position() : platform::Vec3(0.0f);
}

platform::Vec3 PlaySession::revu_position() const {
  const PlayerController* r = revu();
  return r ? r->object().position() : platform::Vec3(0.0f);
}

TileManager* PlaySession::board() const {
  platform::GameObject* root = engine_->world().find_with_tag("TileManager");
  return root ? root->get_component<TileManager>() : nullptr;
}

ScreenGesture* PlaySession::gesture() const {
  return engine_->world().find_component<ScreenGesture>();
}

std::vector<TileState> PlaySession::tiles() const {
  std::vector<TileState> out;
  if (const TileManager* tiles = board())
    for (const TileManager::BuiltTile& built : tiles->builtTiles)
      if (const platform::GameObject* tile = built.tile.get())
        out.push_back({built.tileID, built.type, tile->position()});
  return out;
}

std::vector<std::string> PlaySession::sounds() const {
  return AudioManager::PlayedSounds(engine_->recording());
}

std::uint64_t PlaySession::frame() const {
  return engine_->world().clock().frame();
}
platform::World& PlaySession::world() {
  return engine_->world();
}
platform::Input& PlaySession::input() {
  return engine_->input();
}
platform::TweenSystem& PlaySession::tweens() {
  return engine_->tweens();
}
platform::RecordingBackend& PlaySession::recording() {
  return *engine_->recording();
}

}  // namespace game
