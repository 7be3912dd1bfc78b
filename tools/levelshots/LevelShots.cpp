// zr_levelshots: plays the level scenes in a window (the window build's looks, our interface) and
// saves pictures of the heads-up display, the pause panel, the win panel, the game-over panel and
// the closing scene, for the documentation. Run it under a display (xvfb-run in CI):
//   zr_levelshots [--out docs/screenshots] [--size 1600x900]
#include "app/window/WindowScene.h"
#include "game/board/BoardDecorations.h"
#include "game/board/EnvironmentManager.h"
#include "game/board/TileManager.h"
#include "game/level/LevelPictures.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/state/DataManager.h"
#include "game/view/BoardDressing.h"
#include "game/view/Environments.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/SdlHost.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Texture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::MoveDir;

constexpr int kDefaultWidth = 1600;
constexpr int kDefaultHeight = 900;
constexpr double kFps = 60.0;

struct Options {
  fs::path out = fs::path(ZR_SOURCE_DIR) / "docs" / "screenshots";
  int width = kDefaultWidth;
  int height = kDefaultHeight;
};

// The window build's looks on the level scenes: its meshes, pictures and scenery, the board's
// decorations and dressing, the environment. The camera rig and the light are the level scene's
// own (they follow the levels' framing).
game::LevelSceneHooks window_hooks() {
  game::LevelSceneHooks hooks;
  hooks.dress = [](platform::World& world) {
    game::window::register_window_content(world);
    if (platform::GameObject* board = world.find_with_tag("TileManager")) {
      board->add_component<game::BoardDecorations>();
      board->add_component<game::BoardDressing>();
    }
    world.create("Environment").add_component<game::EnvironmentManager>().envs = game::environment_template_names();
  };
  return hooks;
}

// One level session drawn in a window, and the pictures taken of it.
class Shots {
 public:
  Shots(const Options& options, const fs::path& save) : options_(options) {
    game::LevelSessionOptions session;
    session.saveFolder = save;
    session.fps = kFps;
    session.hooks = window_hooks();
    session_ = std::make_unique<game::LevelSession>(session);
    platform::Engine& engine = session_->engine();
    engine.set_screen_size(options.width, options.height);
    meshes_ = std::make_unique<platform::MeshLibrary>(engine.world());
    textures_ = std::make_unique<platform::TextureLibrary>(engine.world());
    game::register_level_pictures(*textures_);
    host_ = std::make_unique<platform::SdlHost>(engine, *meshes_, *textures_);
  }

  bool open() {
    platform::WindowOptions window;
    window.width = options_.width;
    window.height = options_.height;
    window.title = "Zada & Revu: level scene pictures";
    if (!host_->open(window)) return false;
    // The session runs its frames headless (software rendering of every frame would take minutes);
    // only the frames of the pictures are drawn, by the window host with the same fixed step.
    host_->set_fixed_step(1.0 / kFps);
    return true;
  }

  // Makes level `level` of the catalogue current in the save, with `hints` in stock.
  void prepare(int level, int hints) {
    game::DataManager::Load();
    game::GameAA& aa = game::GameManager::AA();
    if (aa.levels.empty()) aa = game::fresh_game_state(catalogue_.levels, session_->engine().device());
    aa.currentLevelID = level;
    aa.availableHints = hints;
    game::unlock_through(aa, level);
    game::DataManager::Save();
  }

  bool enter(int level, int hints = game::kInitialHints) {
    prepare(level, hints);
    return session_->enter(game::current_level_scene(game::GameManager::AA()));
  }

  void take(std::string_view name) {
    const fs::path file = options_.out / (std::string(name) + ".png");
    host_->step(&file);
    std::printf("%s\n", file.string().c_str());
  }

  // Plays from the catalogue in `folder` (content/levels unless told otherwise) from now on.
  bool load_catalogue(const fs::path& folder = fs::path(ZR_SOURCE_DIR) / "content" / "levels") {
    catalogue_ = game::read_level_catalogue(folder);
    if (catalogue_ && game::DataManager::Load() == platform::EntryLoad::Loaded) {
      game::GameManager::AA().levels = catalogue_.levels;
      game::DataManager::Save();
    }
    if (!catalogue_) std::fprintf(stderr, "zr_levelshots: %s\n", catalogue_.error.c_str());
    return static_cast<bool>(catalogue_);
  }

  game::LevelSession& session() { return *session_; }
  const game::Level& level(int i) const { return catalogue_.levels[static_cast<std::size_t>(i)]; }
  int levels() const { return static_cast<int>(catalogue_.levels.size()); }

 private:
  Options options_;
  game::LevelCatalogue catalogue_;
  std::unique_ptr<game::LevelSession> session_;
  std::unique_ptr<platform::MeshLibrary> meshes_;
  std::unique_ptr<platform::TextureLibrary> textures_;
  std::unique_ptr<platform::SdlHost> host_;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      options.out = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      const std::string size = argv[++i];
      const std::size_t x = size.find('x');
      if (x == std::string::npos) return false;
      options.width = std::atoi(size.substr(0, x).c_str());
      options.height = std::atoi(size.substr(x + 1).c_str());
      if (options.width < 64 || options.height < 64) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: zr_levelshots [--out FOLDER] [--size WIDTHxHEIGHT]\n");
    return 2;
  }
  std::error_code ec;
  fs::create_directories(options.out, ec);
  const fs::path save = fs::temp_directory_path() / "zr_levelshots_save";
  fs::remove_all(save, ec);

  int status = 0;
  {
    Shots shots(options, save);
    if (!shots.load_catalogue()) return 1;
    if (!shots.open()) return 1;
    game::LevelSession& s = shots.session();

    // The heads-up display with the stage banner, after the first move of the first level.
    if (!shots.enter(0)) return 1;
    s.swipe(MoveDir::Right);
    s.wait(0.6);
    shots.take("hud");

    // The pause panel over the second level.
    if (!shots.enter(1)) return 1;
    s.click("pause");
    shots.take("pause");

    // The win panel of the third level, its stars landed.
    if (!shots.enter(2)) return 1;
    for (const game::hint& step : shots.level(2).hints) s.swipe(step.dir);
    shots.take("win");

    // The game-over panel after a fall on the second level, with the hint stock.
    if (!shots.enter(1)) return 1;
    s.swipe(MoveDir::Up);
    s.wait(1.6);
    shots.take("gameover");

    // The closing scene after the last level.
    const int lastIndex = shots.levels() - 1;
    const game::Level& last = shots.level(lastIndex);
    if (!shots.enter(lastIndex)) return 1;
    for (const game::hint& step : last.hints) s.swipe(step.dir);
    s.click("next");
    s.wait(0.5);
    shots.take("final");
    if (s.scene() != "Final") status = 1;

    // A win under the target, with the medal notice: the test catalogue's first corridor has a
    // stored solution of 12 steps and can be walked in 11.
    if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "scene")) return 1;
    if (!shots.enter(0)) return 1;
    for (int i = 0; i < 11; ++i) s.swipe(MoveDir::Right);
    shots.take("win-medal");
  }
  fs::remove_all(save, ec);
  return status;
}
