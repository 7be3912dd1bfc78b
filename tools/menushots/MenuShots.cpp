// zr_menushots: plays the level scenes in a window (the window build's looks, our interface) and
// saves pictures of the level select, the settings, a hint with its hand and a story dialog, for
// the documentation. Run it under a display (xvfb-run in CI):
//   zr_menushots [--out docs/screenshots] [--size 1600x900]
#include "app/window/WindowScene.h"
#include "game/board/BoardDecorations.h"
#include "game/board/EnvironmentManager.h"
#include "game/level/LevelPictures.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/MenuArt.h"
#include "game/state/DataManager.h"
#include "game/view/BoardDressing.h"
#include "game/view/Environments.h"
#include "game/view/LevelView.h"
#include "platform/host/Engine.h"
#include "platform/host/SdlHost.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Texture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

game::LevelSceneHooks window_hooks() {
  game::LevelSceneHooks hooks;
  hooks.view = [](platform::World& world) {
    game::window::register_window_content(world);
    game::build_view_objects(world);
  };
  hooks.dress = [](platform::World& world) {
    if (platform::GameObject* board = world.find_with_tag("TileManager")) {
      board->add_component<game::BoardDecorations>();
      board->add_component<game::BoardDressing>();
    }
    world.create("Environment").add_component<game::EnvironmentManager>().envs = game::environment_template_names();
  };
  return hooks;
}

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
    game::register_menu_art(*textures_, *meshes_);
    host_ = std::make_unique<platform::SdlHost>(engine, *meshes_, *textures_);
  }

  bool open() {
    platform::WindowOptions window;
    window.width = options_.width;
    window.height = options_.height;
    window.title = "Zada & Revu: menu pictures";
    if (!host_->open(window)) return false;
    host_->set_fixed_step(1.0 / kFps);
    return true;
  }

  bool load_catalogue(const fs::path& folder) {
    catalogue_ = game::read_level_catalogue(folder);
    if (!catalogue_) std::fprintf(stderr, "zr_menushots: %s\n", catalogue_.error.c_str());
    return static_cast<bool>(catalogue_);
  }

  // Level `level` current in the save, `prepare` applied to the state first.
  bool enter(int level, const std::function<void(game::GameAA&)>& prepare = {}) {
    game::GameAA aa = game::fresh_game_state(catalogue_.levels, session_->engine().device());
    aa.currentLevelID = level;
    game::unlock_through(aa, level);
    aa.language = "English";
    if (prepare) prepare(aa);
    game::GameManager::AA(aa);
    session_->engine().text().set_language(aa.language.value_or("English"));
    game::DataManager::Save();
    return session_->enter(game::current_level_scene(game::GameManager::AA()));
  }

  void take(std::string_view name) {
    const fs::path file = options_.out / (std::string(name) + ".png");
    host_->step(&file);
    std::printf("%s\n", file.string().c_str());
  }

  game::LevelSession& session() { return *session_; }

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
    std::fprintf(stderr, "usage: zr_menushots [--out FOLDER] [--size WIDTHxHEIGHT]\n");
    return 2;
  }
  std::error_code ec;
  fs::create_directories(options.out, ec);
  const fs::path save = fs::temp_directory_path() / "zr_menushots_save";
  fs::remove_all(save, ec);
  {
    Shots shots(options, save);
    // Twenty levels in two stages, the fourth with story lines (tests/fixtures/levels/menus).
    if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "menus")) return 1;
    if (!shots.open()) return 1;
    game::LevelSession& s = shots.session();

    // The level select on the level 13, with earlier levels won with one to three stars.
    if (!shots.enter(12, [](game::GameAA& aa) {
          for (int i = 0; i < 12; ++i) {
            aa.levelProps[static_cast<std::size_t>(i)].levelComplete = true;
            aa.levelProps[static_cast<std::size_t>(i)].stars = 1 + (i * 7) % 3;
          }
        }))
      return 1;
    s.click("levelSelect");
    s.wait(0.5);
    shots.take("levelselect");

    // The settings, opened from the pause panel, switched on to Spanish.
    if (!shots.enter(5, [](game::GameAA& aa) { aa.language = "Portuguese"; })) return 1;
    s.click("pause");
    s.click("settings");
    s.click("language");  // on to Russian, then English, then Spanish
    s.click("language");
    s.click("language");
    s.wait(0.3);
    shots.take("settings");

    // A hint taken on the sixth level: the board back at its start and the hand on its first step.
    if (!shots.enter(5)) return 1;
    s.swipe(MoveDir::Right);
    s.wait(7.0);  // the stage banner has come and gone
    s.click("hint");
    s.wait(0.6);
    shots.take("hint");

    // The story of the fourth level: two bubbles, the older one above (the second line comes 5 s
    // after the first has slid in), the stage banner gone.
    if (!shots.enter(3)) return 1;
    s.wait(7.2);
    shots.take("dialog");

    // The hand for each direction: the first level starts in hint mode, and its solution here
    // (tests/fixtures/levels/hints/square.json) goes Up, Right, Down, Left.
    if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "hints")) return 1;
    if (!shots.enter(0)) return 1;
    s.wait(6.5);
    const std::pair<MoveDir, const char*> steps[] = {{MoveDir::Up, "hint-up"},
                                                     {MoveDir::Right, "hint-right"},
                                                     {MoveDir::Down, "hint-down"},
                                                     {MoveDir::Left, "hint-left"}};
    for (const auto& [step, picture] : steps) {
      shots.take(picture);
      s.swipe(step);
      s.wait(0.2);
    }
  }
  fs::remove_all(save, ec);
  return 0;
}
