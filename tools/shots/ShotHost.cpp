// The picture tools' window host.
#include "tools/shots/ShotHost.h"

#include "game/state/DataManager.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/SdlHost.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

namespace shots {

ShotHost::ShotHost(platform::Engine& engine, const ShotOptions& options) : options_(options) {
  engine.set_screen_size(options.width, options.height);
  // Both libraries must exist before the window host, which is given references to them.
  meshes_ = std::make_unique<platform::MeshLibrary>(engine.world());
  textures_ = std::make_unique<platform::TextureLibrary>(engine.world());
  host_ = std::make_unique<platform::SdlHost>(engine, *meshes_, *textures_);
}

// The window goes first: it draws with the libraries.
ShotHost::~ShotHost() {
  // The destructor is defined in this file because the header only declares the library and host
  // types, and deleting them needs their full definitions.
  host_.reset();
}

bool ShotHost::open(const std::string& title) {
  std::error_code ec;
  // A folder that already exists is no error here, so the error code is tested rather than the
  // returned bool, which would be false for it.
  std::filesystem::create_directories(options_.out, ec);
  if (ec) {
    platform::log::error("pictures: cannot make the folder {} ({}); no pictures taken", options_.out.string(),
                         ec.message());
    return false;
  }
  platform::WindowOptions window;
  window.width = options_.width;
  window.height = options_.height;
  window.title = title;
  if (!host_->open(window)) return false;
  // The same step as the session's frame rate, so a drawn frame moves the scene on as far as an
  // undrawn one.
  host_->set_fixed_step(1.0 / kFps);
  return true;
}

bool ShotHost::take(std::string_view name) {
  const std::filesystem::path file = options_.out / (std::string(name) + ".png");
  // An old picture of that name goes first, so that one left from an earlier run never passes
  // for the new one.
  std::error_code ec;
  // A missing file is no error, and the code is not looked at: the checks after the step decide
  // whether the picture counts.
  std::filesystem::remove(file, ec);
  // Taking a picture also runs one frame, so the scene has moved on by 1/60 s afterwards.
  host_->step(&file);
  if (!host_->screenshot_written() || !std::filesystem::is_regular_file(file, ec)) {
    platform::log::error("pictures: {} was not written; that picture is missing", file.string());
    return false;
  }
  std::printf("%s\n", file.string().c_str());
  return true;
}

namespace {
game::LevelSessionOptions session_options(const std::filesystem::path& save, game::LevelSceneHooks hooks) {
  game::LevelSessionOptions options;
  options.saveFolder = save;
  options.fps = ShotHost::kFps;
  options.hooks = std::move(hooks);
  return options;
}
}  // namespace

// The members are built in the order of their declaration, session before host, because the host
// is given the session's engine.
SessionShots::SessionShots(const ShotOptions& options, const std::filesystem::path& save, game::LevelSceneHooks hooks)
    : session_(session_options(save, std::move(hooks))), host_(session_.engine(), options) {}

// The caller works out the condition before this call, so it describes the scene just before the
// frame that is drawn.
bool SessionShots::take_showing(std::string_view name, std::string_view what, bool shows) {
  if (!shows) {
    platform::log::error("pictures: {}.png was not taken: the scene does not show {}", name, what);
    return false;
  }
  return take(name);
}

bool SessionShots::panel_shown(std::string_view field) const {
  const std::vector<std::string> shown = session_.shown_panels();
  return std::find(shown.begin(), shown.end(), field) != shown.end();
}

bool SessionShots::load_catalogue(const std::filesystem::path& folder) {
  // The result replaces the previous catalogue even when reading fails.
  catalogue_ = game::read_level_catalogue(folder);
  if (!catalogue_) platform::log::error("pictures: {}; no more pictures taken", catalogue_.error);
  return static_cast<bool>(catalogue_);
}

// Levels count from 0: 12 enters the thirteenth. The catalogue must have been loaded, as the fresh
// state is made from its levels.
bool SessionShots::enter_afresh(int level, const std::function<void(game::GameAA&)>& prepare) {
  game::GameAA aa = game::fresh_game_state(catalogue_.levels, session_.engine().device());
  aa.currentLevelID = level;
  game::unlock_through(aa, level);
  aa.language = "English";
  // Runs after the defaults are set, so it can override them, as the settings picture does with
  // the language.
  if (prepare) prepare(aa);
  // The state has to be installed before the save and the choice of scene, which work on the
  // game's current state.
  game::GameManager::AA(aa);
  session_.engine().text().set_language(aa.language.value_or("English"));
  game::DataManager::Save();
  return session_.enter(game::current_level_scene(game::GameManager::AA()));
}

// Only clears what an earlier run left under this name; the folder itself is not created here. A
// folder that is not there is no error.
ScratchFolder::ScratchFolder(std::string_view name) : path_(std::filesystem::temp_directory_path() / name) {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

ScratchFolder::~ScratchFolder() {
  // With an error code a failed removal is ignored instead of throwing a filesystem error out of
  // the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace shots
