// The window game runner.
#include "app/window/WindowGame.h"

#include "app/sim/MoveScript.h"
#include "app/sim/ReplayRun.h"
#include "app/window/ReplayPlayer.h"
#include "game/view/EditorLooks.h"
#include "game/view/WindowScene.h"
#ifdef __EMSCRIPTEN__
#include "app/web/WebPage.h"
#endif
#include "game/audio/SoundClips.h"
#include "game/board/BoardTemplates.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/input/ScreenGesture.h"
#include "game/level/HandNewManager.h"
#include "game/level/HintHereManager.h"
#include "game/level/HintPickups.h"
#include "game/level/LevelPictures.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelStartup.h"
#include "game/level/MenuArt.h"
#include "game/services/OnlineHost.h"
#include "game/startup/StartupScenes.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "game/state/LevelFile.h"
#include "game/view/Preferences.h"
#include "platform/audio/SdlMixerBackend.h"
#include "platform/core/Beside.h"
#include "platform/core/Object.h"
#include "platform/device/DataFolder.h"
#include "platform/device/Log.h"
#include "platform/device/MotionPreference.h"
#include "platform/host/Engine.h"
#include "platform/host/KeySwipes.h"
#include "platform/input/Input.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/PictureFiles.h"
#include "platform/render/Texture.h"
#include "platform/storage/SaveStore.h"
#include "platform/video/SystemDecoders.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game::window {

namespace {

constexpr double kScriptFps = 60.0;
constexpr double kReadySeconds = 20.0;
constexpr double kSettleSeconds = 20.0;
constexpr double kEndSeconds = 6.0;
constexpr double kMeetPoseSeconds = 0.4;  // the cheer after meeting, before the picture
constexpr int kSceneListStart = 1;        // position 0 is the start-up scene
constexpr float kHudTextPixels = 26.0f;
constexpr float kHelpTextPixels = 17.0f;
const platform::Colour kHudColour{1.0f, 1.0f, 1.0f, 0.95f};
const platform::Colour kHudShadow{0.0f, 0.0f, 0.0f, 0.6f};

// Sound names the game asks for beyond the audio manager's table: the tiles' own clips.
std::vector<std::string_view> expected_sounds() {
  std::vector<std::string_view> names;
  for (const SoundName& s : kSoundNames) names.push_back(s.name);
  for (std::string_view s :
       {std::string_view("level1"), std::string_view("level2"), std::string_view("level3"), kIntroSoundtrack,
        kTileDropClip, kLiftUpClip, kLiftDownClip, kSwitchTicClip, kSwitchTocClip})
    names.push_back(s);
  return names;
}

// The screen diagonal of a board direction: Up is up-right, and each further one a quarter turn.
platform::Diagonal diagonal_for(MoveDir dir) {
  switch (dir) {
    case MoveDir::Up:
      return platform::Diagonal::UpRight;
    case MoveDir::Right:
      return platform::Diagonal::DownRight;
    case MoveDir::Down:
      return platform::Diagonal::DownLeft;
    default:
      return platform::Diagonal::UpLeft;
  }
}

// The running game: engine, content libraries, host and the scripted player.
class Game {
 public:
  explicit Game(const GameOptions& options) : options_(options) {}

  int run();

 private:
  bool load_levels();
  void load_level(int index);
  void draw_hud(platform::GlUi& ui, platform::Vec2 screen);
  TileManager* board() const;
  bool ready() const;
  bool settled() const;
  bool step_until(const std::function<bool()>& done, double seconds);
  void apply_command_line_preferences();
  void decode_sounds_between_frames();
  int play_script();
  // A replay with --screenshot: played whole at a fixed step, the picture taken at its end.
  int play_replay_shot();
  ReplayPlayer* replay_player() const;
  // The outcome line of a scripted run, on stdout.
  void print_result() const;
  // --save-replay: the board's journal of the scripted run as a replay. False, with an error line,
  // when it could not be written.
  bool save_run_replay() const;
  int play_full_game();
  // The whole game, starting in the level editor on `file` (a new level when empty).
  void start_in_editor(const std::filesystem::path& file);
  // The whole game's pictures, each made when first shown; the posters the intro opens with are
  // decoded on workers meanwhile.
  void register_pictures();
  // Runs the window until it closes, or for the frame limit.
  void run_host();

  GameOptions options_;
  platform::SdlMixerBackend* mixer_ = nullptr;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::MeshLibrary> meshes_;
  std::unique_ptr<platform::TextureLibrary> textures_;
  std::unique_ptr<HintPickupTable> pickups_;  // goes before the engine: it leaves the world's services
  std::unique_ptr<platform::SdlHost> host_;
  std::unique_ptr<Preferences> preferences_;  // after the engine: it leaves the world's services
  std::unique_ptr<platform::SaveStore> store_;
  std::unique_ptr<OnlineHost> online_;  // after the engine and the save, gone before them
  std::vector<Level> levels_;
  std::vector<bool> tutorials_;  // by playlist place: the file says it is a tutorial level
  std::vector<std::pair<std::string, std::vector<platform::Vec3>>> hint_pickups_;  // by level name
};

void Game::register_pictures() {
  std::vector<std::string> posters;
  platform::load_picture_folder(*textures_, options_.content / "posters", &posters);
  platform::load_picture_folder(*textures_, options_.content / "icons");
  // The interface icons, the menus', hints' and story's pictures and the hint meshes are drawn in
  // code.
  register_menu_art(*textures_, *meshes_);
  register_level_pictures(*textures_);
  textures_->make_ahead(posters);
}

int Game::play_full_game() {
  // Saves, the log and settings.json live in the data folder; without one the game plays on
  // without saving, on the default settings and offline.
  const auto data = platform::prepare_data_folder(options_.save_dir);
  if (data) {
    platform::open_log_in(*data);
    store_ = std::make_unique<platform::SaveStore>(*data);
    DataManager::SetStore(store_.get());
  }
  online_ = std::make_unique<OnlineHost>(engine_->world(), store_.get(), OnlineHostOptions{data, options_.content});
  preferences_->use(online_->settings());
  apply_command_line_preferences();
  engine_->text().load_folder(options_.content / "text");
  // The level files say where the hint pick-ups float; they were read with the levels.
  pickups_ = std::make_unique<HintPickupTable>(engine_->world());
  for (auto& [level, tiles] : hint_pickups_) pickups_->set(level, std::move(tiles));
  engine_->text().set_language(engine_->device().interface_language());
  StartupContent content = startup_content(options_.content);
  content.decoders = platform::system_video_decoders();
  content.showFrame = [this](const platform::VideoFrame& frame) {
    platform::Picture picture;
    picture.width = frame.width;
    picture.height = frame.height;
    picture.repeat = false;
    picture.rgba.resize(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height) * 4);
    platform::copy_rows_flipped(frame.rgba.data(), picture.rgba.data(), frame.width, frame.height);
    textures_->add(std::string(kVideoPicture), std::move(picture));
  };
  register_startup_scenes(engine_->scenes(), std::move(content));
  LevelSceneHooks hooks;
  hooks.view = [](platform::World& world) { build_window_view(world); };
  hooks.dress = [](platform::World& world) { dress_window_scene(world); };
  register_level_scenes(engine_->scenes(), hooks);
  editor::register_editor_scene(engine_->scenes(),
                                {hooks.view, [](platform::World& world) { dress_editor_scene(world); }},
                                options_.content / "levels");
  editor::EditorSession::current().set_data_folder(data);
  // The level interface names the keys itself (KeyHelpLine), and the level controller answers them.
  if (options_.edit) {
    start_in_editor(*options_.edit);
  } else if (options_.first_scene) {
    engine_->scenes().load(*options_.first_scene);
  } else {
    engine_->scenes().load(kIntroScenePosition);
  }
  if (options_.screenshot) {
    host_->set_fixed_step(1.0 / kScriptFps);
    step_until([] { return false; }, options_.shot_seconds);
    host_->step(&*options_.screenshot);
  } else {
    run_host();
  }
  preferences_->use_own();
  online_.reset();  // clears the world while the save and the services are still there
  DataManager::SetStore(nullptr);
  if (host_->shaders_refused()) return 1;
  return host_->screenshot_written() ? 0 : kPictureNotWritten;
}

void Game::start_in_editor(const std::filesystem::path& file) {
  // The player's own record, so the editor plays and leaves in the player's settings and language.
  DataManager::Load();
  apply_saved_language(engine_->text(), GameManager::AA());
  editor::EditorSession& session = editor::EditorSession::current();
  if (file.empty()) {
    session.start_new();
  } else if (const std::string why = session.open_file(file); !why.empty()) {
    platform::log::error("game: {}; a new level opens instead", why);
    session.start_new();
  }
  engine_->scenes().load(std::string(kEditorSceneName));
}

void Game::run_host() {
  if (options_.frame_limit <= 0) {
    host_->run();
    return;
  }
  for (int i = 0; i < options_.frame_limit && host_->step(); ++i) {
  }
}

bool Game::load_levels() {
  for (const auto& file : options_.levels) {
    LevelFileResult result = read_level_file(file);
    if (!result) {
      platform::log::error("game: level {} cannot be read ({}); it is left out", file.string(), result.error);
      continue;
    }
    if (!result.hintPickups.empty()) hint_pickups_.emplace_back(result.level->name, std::move(result.hintPickups));
    levels_.push_back(std::move(*result.level));
    tutorials_.push_back(result.tutorial);
  }
  if (levels_.empty()) {
    platform::log::error("game: no level to play (looked at {} files); exiting", options_.levels.size());
    return false;
  }
  GameAA fresh;
  fresh.levels = levels_;
  fresh.currentLevelID = 0;
  fresh.supportsShadow = true;
  fresh.shadowOnOff = options_.shadows;
  GameManager::AA(std::move(fresh));
  return true;
}

void Game::load_level(int index) {
  GameAA& aa = GameManager::AA();
  aa.currentLevelID = index;
  const std::string& name = aa.levels[static_cast<std::size_t>(index)].name;
  engine_->scenes().load(std::string(name.empty() ? "Level1" : scene_of(name)));
}

ReplayPlayer* Game::replay_player() const {
  return engine_->world().find_component<ReplayPlayer>();
}

TileManager* Game::board() const {
  platform::GameObject* root = engine_->world().find_with_tag("TileManager");
  return root ? root->get_component<TileManager>() : nullptr;
}

void Game::draw_hud(platform::GlUi& ui, platform::Vec2 screen) {
  const GameAA& aa = GameManager::AA();
  const Level* level = CurrentLevel(aa);
  if (!level) return;
  std::string line =
      fmt::format("Level {}   Moves {}   Target {}", aa.currentLevelID + 1, aa.moves, level->targetMoves);
  if (aa.isStarMode) line += fmt::format("   Stars {}", aa.currentLevelStars);
  if (aa.showWin) line += "   They met!";
  if (aa.isGameOver && !aa.showWin) line += "   Oops, a fall: trying again";
  const float scale = screen.y / 900.0f;
  // Every line with a dark shadow under it, so that it reads on light levels too.
  const auto shadowed = [&ui, scale](std::string_view text, platform::Vec2 at, float pixels) {
    ui.draw_text(text, at + platform::Vec2(2.0f, -2.0f) * scale, pixels * scale, kHudShadow);
    ui.draw_text(text, at, pixels * scale, kHudColour);
  };
  shadowed(line, platform::Vec2(24.0f * scale, screen.y - 44.0f * scale), kHudTextPixels);
  if (const ReplayPlayer* player = replay_player()) {
    shadowed(ReplayPlayer::kKeyHelp, platform::Vec2(24.0f * scale, 40.0f * scale), kHelpTextPixels);
    shadowed(player->StatusLine(), platform::Vec2(24.0f * scale, 16.0f * scale), kHelpTextPixels);
    return;
  }
  shadowed(platform::kKeyHelpLine, platform::Vec2(24.0f * scale, 40.0f * scale), kHelpTextPixels);
  shadowed(
      "Mouse: drag diagonally to move, right-drag to turn the view; Backspace undo, Y redo, R restart, H hint "
      "from here, N next level",
      platform::Vec2(24.0f * scale, 16.0f * scale), kHelpTextPixels);
}

bool Game::ready() const {
  return board_ready(engine_->world());
}

bool Game::settled() const {
  for (const platform::ObjRef& ref : {TileManager::zada, TileManager::revu})
    if (const platform::GameObject* c = ref.get())
      if (const auto* p = c->get_component<PlayerController>(); p && (p->isMoving || p->isStaticMove)) return false;
  if (engine_->input().script_playing()) return false;
  if (engine_->tweens().is_tweening() || engine_->world().pending_calls() > 0) return false;
  const platform::GameObject* root = engine_->world().find_with_tag("TileManager");
  const TileManager* board = root ? root->get_component<TileManager>() : nullptr;
  return !board || board->IsSettled();
}

bool Game::step_until(const std::function<bool()>& done, double seconds) {
  const int frames = static_cast<int>(seconds * kScriptFps);
  for (int i = 0; i < frames; ++i) {
    if (!host_->step()) return false;
    if (done()) return true;
  }
  return done();
}

int Game::play_script() {
  const sim::MoveScript script = sim::parse_moves(options_.moves.value_or(""));
  if (!script.ok()) {
    platform::log::error("zadarevu: --moves: {}; exiting", script.error);
    return kBadArgument;
  }
  host_->set_fixed_step(1.0 / kScriptFps);
  if (!step_until([this] { return ready(); }, kReadySeconds))
    platform::log::error("game: the characters were not ready after {} s; playing the moves anyway", kReadySeconds);
  for (const sim::MoveToken& token : script.tokens) {
    switch (token.kind) {
      case sim::TokenKind::Swipe:
        platform::press_swipe(engine_->input(), diagonal_for(token.dir));
        step_until([] { return false; }, 0.1);
        break;
      case sim::TokenKind::Undo:
        if (TileManager* tiles = board()) tiles->Undo();
        break;
      case sim::TokenKind::Redo:
        if (TileManager* tiles = board()) tiles->Redo();
        break;
      case sim::TokenKind::Reset:
        if (TileManager* tiles = board()) tiles->ResetTile();
        break;
      case sim::TokenKind::HintHere:
        if (HintHereManager* hints = HintHereManager::Find(engine_->world())) hints->Ask();
        break;
      case sim::TokenKind::Wait:
        step_until([] { return false; }, token.seconds);
        break;
    }
    step_until([this] { return settled() || GameManager::AA().theyMet || GameManager::AA().isGameOver; },
               kSettleSeconds);
  }
  // The picture is taken just after the meeting, while both characters still stand on the board
  // (their win routine then sinks them into the meeting tiles), and the run goes on to the win.
  const GameAA& aa = GameManager::AA();
  const double end_wait = script.tokens.empty() ? 0.0 : kEndSeconds;
  step_until([&aa] { return aa.theyMet || aa.showWin || aa.isGameOver; }, end_wait);
  step_until([] { return false; }, kMeetPoseSeconds);
  const std::filesystem::path* shot = options_.screenshot ? &*options_.screenshot : nullptr;
  host_->step(shot);
  if (aa.theyMet) step_until([&aa] { return aa.showWin; }, kEndSeconds);
  print_result();
  if (options_.save_replay && !save_run_replay()) return kPictureNotWritten;
  return host_->screenshot_written() ? 0 : kPictureNotWritten;
}

void Game::print_result() const {
  const GameAA& aa = GameManager::AA();
  const char* outcome = aa.showWin ? "win" : aa.isGameOver ? "lost" : "playing";
  platform::log::info("window: median frame work {:.2f} ms over the last {} frames",
                      host_->median_work_seconds() * 1000.0, platform::SdlHost::kWorkHistory);
  std::printf("result: %s moves %d stars %d\n", outcome, aa.moves, aa.currentLevelStars);
  std::fflush(stdout);
}

bool Game::save_run_replay() const {
  const GameAA& aa = GameManager::AA();
  const Level* level = CurrentLevel(aa);
  const TileManager* tiles = board();
  if (!level || !tiles) return false;
  Replay replay = level_replay(*level, options_.seed);
  replay.moves = tiles->Journal();
  replay.outcome = aa.theyMet && !aa.isGameOver ? ReplayOutcome::Win
                   : aa.isGameOver              ? ReplayOutcome::Lost
                                                : ReplayOutcome::Playing;
  replay.resultMoves = aa.moves;
  std::string error;
  if (!write_replay_file(*options_.save_replay, replay, error)) {
    platform::log::error("zadarevu: --save-replay: {}", error);
    return false;
  }
  return true;
}

int Game::play_replay_shot() {
  host_->set_fixed_step(1.0 / kScriptFps);
  const GameAA& aa = GameManager::AA();
  // The replay's own moves and pauses (each at most ReplayPlayer::kLongestGapSeconds), then the end.
  const double longest = kReadySeconds + static_cast<double>(options_.replay->moves.size() + 1) *
                                             (ReplayPlayer::kLongestGapSeconds + kSettleSeconds);
  step_until(
      [this] {
        const ReplayPlayer* player = replay_player();
        return player && player->Done() && settled();
      },
      longest);
  step_until([&aa] { return aa.theyMet || aa.isGameOver; }, kMeetPoseSeconds);
  host_->step(&*options_.screenshot);
  if (aa.theyMet) step_until([&aa] { return aa.showWin; }, kEndSeconds);
  print_result();
  const Replay& replay = *options_.replay;
  const ReplayOutcome played = aa.showWin      ? ReplayOutcome::Win
                               : aa.isGameOver ? ReplayOutcome::Lost
                                               : ReplayOutcome::Playing;
  if (played != replay.outcome || aa.moves != replay.resultMoves) {
    platform::log::error("zadarevu: the replay ends {} with {} moves, but played now it ends {} with {}",
                         replay_outcome_name(replay.outcome), replay.resultMoves, replay_outcome_name(played),
                         aa.moves);
    return sim::kExitReplayDiffers;
  }
  return host_->screenshot_written() ? 0 : kPictureNotWritten;
}

// The clips are measured now and decoded one a frame from the second frame on, so the first
// picture does not wait for every sound (a clip played sooner is decoded when it starts).
void Game::decode_sounds_between_frames() {
  platform::load_sound_folder(*mixer_, engine_->audio().bank(), options_.sounds, expected_sounds());
  engine_->world().add_stage(platform::FrameStage::EndOfFrame, [mixer = mixer_, first = true]() mutable {
    if (!first) mixer->decode_next();
    first = false;
  });
}

void Game::apply_command_line_preferences() {
  if (options_.palette) preferences_->set_palette(*options_.palette);
  preferences_->apply();
}

int Game::run() {
  platform::EngineOptions engine_options;
  engine_options.screen_width = options_.window.width;
  engine_options.screen_height = options_.window.height;
  if (options_.sound)
    engine_options.audio_backend = [this](const platform::Clock&) {
      auto backend = std::make_unique<platform::SdlMixerBackend>();
      mixer_ = backend.get();
      return backend;
    };
  engine_ = std::make_unique<platform::Engine>(engine_options);
  engine_->random().set_seed(options_.seed);
  if (options_.language) engine_->device().override_interface_language(*options_.language);
  // The desktop's wish for less animation holds until the player chooses in the settings.
  engine_->device().set_prefers_reduced_motion(platform::desktop_prefers_reduced_motion());
  preferences_ = std::make_unique<Preferences>(engine_->world(), nullptr);
  apply_command_line_preferences();
  meshes_ = std::make_unique<platform::MeshLibrary>(engine_->world());
  textures_ = std::make_unique<platform::TextureLibrary>(engine_->world());
  host_ = std::make_unique<platform::SdlHost>(*engine_, *meshes_, *textures_);
  if (options_.full_game) register_pictures();
  // The level files are read while the driver makes the window's context, which takes a while.
  auto levels_read = platform::run_beside([this] { return load_levels(); });
  // The whole game opens on its intro, which draws no scene: its first frame does not wait for
  // the scene's shaders.
  options_.window.scene_shaders_after_first_frame = options_.full_game;
  const bool opened = host_->open(options_.window);
  if (!levels_read.get()) return kBadArgument;
  if (!opened) return 1;
#ifdef __EMSCRIPTEN__
  web::attach_page(*engine_, *host_, *textures_);
#endif
  platform::log::info("game: content from {}", options_.content.string());
  GameManager::AA().supportsShadow = engine_->device().supports_shadows();
  if (mixer_) decode_sounds_between_frames();
  if (options_.full_game) return play_full_game();

  const bool scripted = options_.moves.has_value() || options_.screenshot.has_value();
  const bool replaying = options_.replay.has_value();
  // The hint hand's pointer, for the files that are tutorials.
  register_menu_art(*textures_, *meshes_);
  int position = kSceneListStart;
  std::vector<std::string> scenes;
  for (const Level& level : levels_) {
    const std::string scene(level.name.empty() ? "Level1" : scene_of(level.name));
    if (std::find(scenes.begin(), scenes.end(), scene) != scenes.end()) continue;
    scenes.push_back(scene);
    engine_->scenes().register_scene(scene, position++, [this, scripted, replaying](platform::World& world) {
      build_window_scene(world);
      // A file plays by what it says, not by its place in the playlist: only a tutorial level
      // starts in hint mode.
      if (auto* hand = world.find_component<HandNewManager>()) {
        hand->hintModeLevels = 0;
        const auto place = static_cast<std::size_t>(GameManager::AA().currentLevelID);
        hand->tutorialLevel = place < tutorials_.size() && tutorials_[place];
      }
      auto& flow = world.create("LevelFlow").add_component<LevelFlow>();
      flow.autoAdvance = !scripted && !replaying;
      flow.load_level = [this](int index) { load_level(index); };
      if (replaying) {
        flow.answerShortcuts = false;
        auto& player = world.create("Replay").add_component<ReplayPlayer>();
        player.Load(*options_.replay);
        player.SetSpeed(options_.replay_speed);
      }
    });
  }
  host_->set_overlay([this](platform::GlUi& ui, platform::Vec2 screen) { draw_hud(ui, screen); });
  load_level(0);
  if (replaying && options_.screenshot) return play_replay_shot();
  if (replaying) {
    run_host();
    return 0;
  }
  if (scripted) return play_script();
  run_host();
  platform::log::info("game: window closed after {} frames", engine_->world().clock().frame());
  return 0;
}

}  // namespace

int run(const GameOptions& options) {
#ifdef __EMSCRIPTEN__
  // The page's loop goes on after this call has handed it to the browser, and the stack it leaves
  // is reused: the game lives in static storage, for the page's life.
  static std::unique_ptr<Game> game;
  game = std::make_unique<Game>(options);
  return game->run();
#else
  Game game(options);
  return game.run();
#endif
}

}  // namespace game::window
