// The headless play session (see PlaySession.h).
#include "game/board/PlaySession.h"

#include "game/board/BoardScene.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/input/ScreenGesture.h"
#include "platform/audio/SilentBackend.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/SwipeInjector.h"

#include <cmath>

namespace game {

namespace {
constexpr int kSceneListPosition = 1;  // position 0 is the start-up scene
constexpr std::string_view kDefaultSceneName = "Level1";
constexpr std::string_view kSoundManagerObject = "AudioManager";
int live_sessions = 0;  // sessions share the process-wide game state and sound manager
}  // namespace

PlaySession::PlaySession(Level level, SessionOptions options) : options_(options) {
  if (live_sessions++ > 0)
    platform::log::warning(
        "play session: another session is still open; both share the game state, so the "
        "older one should be closed first");
  if (!(options_.fps > 0.0) || !std::isfinite(options_.fps)) {
    platform::log::error("play session: frame rate {} is not a positive number; playing at {} fps", options_.fps,
                         SessionOptions::kDefaultFps);
    options_.fps = SessionOptions::kDefaultFps;
  }
  if (options_.levelIndex < 0) {
    platform::log::error("play session: catalogue index {} is negative; the level goes to index 0",
                         options_.levelIndex);
    options_.levelIndex = 0;
  }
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

void PlaySession::run_frames(int count) {
  for (int i = 0; i < count; ++i) step();
}

bool PlaySession::run_until(const std::function<bool()>& done, double seconds) {
  const int limit = static_cast<int>(std::ceil(seconds * options_.fps));
  for (int i = 0; i < limit; ++i) {
    step();
    if (done()) return true;
  }
  return done();
}

void PlaySession::wait(double seconds) {
  run_frames(static_cast<int>(std::lround(seconds * options_.fps)));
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
  for (const PlayerController* character : {zada(), revu()})
    if (character && (character->isMoving || character->isStaticMove)) return false;
  if (engine_->tweens().is_tweening() || engine_->world().pending_calls() > 0) return false;
  const TileManager* tiles = board();
  return !(tiles && tiles->LiftFlipPending());
}

bool PlaySession::run_until_settled() {
  if (settled()) return true;
  const bool calm = run_until([this] { return settled(); }, options_.settleSeconds);
  if (!calm)
    platform::log::error("play session: the board was still moving after {} s; going on", options_.settleSeconds);
  return calm;
}

float PlaySession::swipe_angle(MoveDir dir) {
  switch (dir) {
    case MoveDir::Up:
      return 45.0f;
    case MoveDir::Left:
      return 135.0f;
    case MoveDir::Down:
      return 225.0f;
    case MoveDir::Right:
      return 315.0f;
    case MoveDir::None:
      break;
  }
  return 0.0f;
}

bool PlaySession::swipe(MoveDir dir) {
  const int before = moves();
  platform::Input& touch = engine_->input();
  const platform::ScreenSize screen = touch.screen_size();
  const platform::Vec2 centre(static_cast<float>(screen.width) * 0.5f, static_cast<float>(screen.height) * 0.5f);
  const float angle = swipe_angle(dir);
  touch.touch_down(platform::kInjectedFinger, centre);
  step();
  platform::Vec2 at = centre;
  for (int i = 1; i <= kSwipeMoveFrames; ++i) {
    const float share = static_cast<float>(i) / static_cast<float>(kSwipeMoveFrames);
    at = centre + platform::swipe_vector(angle, kSwipeLengthPixels * share);
    touch.touch_move(platform::kInjectedFinger, at);
    step();
  }
  run_until_settled();
  touch.touch_up(platform::kInjectedFinger, at);
  step();
  return moves() > before;
}

bool PlaySession::undo() {
  const int before = moves();
  if (TileManager* tiles = board()) tiles->Undo();
  run_until_settled();
  return moves() < before;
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
  std::vector<std::string> names;
  // The named sounds are the ones the sound manager's channels played (music loops are left out).
  if (const platform::RecordingBackend* recorded = engine_->recording())
    for (const platform::AudioEvent& event : recorded->events())
      if (event.kind == platform::AudioEventKind::Play && event.source == kSoundManagerObject)
        names.push_back(event.clip);
  return names;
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
