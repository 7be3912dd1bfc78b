// A window host that draws chosen frames of an engine into PNG files: the set-up the picture
// tools share. The engine runs its other frames headless (software rendering of every frame
// would take minutes); only the frames of the pictures are drawn, with the same fixed step.
#pragma once

#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "tools/shots/ShotArgs.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Engine;
class MeshLibrary;
class TextureLibrary;
class SdlHost;
}  // namespace platform

namespace shots {

class ShotHost {
 public:
  static constexpr double kFps = 60.0;

  // Sets the engine's screen to the pictures' size and gives it the mesh and picture libraries
  // the window draws with. The engine must outlive the host.
  ShotHost(platform::Engine& engine, const ShotOptions& options);
  ShotHost(const ShotHost&) = delete;
  ShotHost& operator=(const ShotHost&) = delete;
  ~ShotHost();

  platform::MeshLibrary& meshes() { return *meshes_; }
  platform::TextureLibrary& textures() { return *textures_; }

  // Opens the window titled `title` and makes the output folder. Without a display it logs one
  // line saying so and returns false (the tool exits with status 1).
  bool open(const std::string& title);

  // One frame drawn in the window and saved as OUT/NAME.png, whose path is printed. False, with
  // an error line, when the picture was not written.
  bool take(std::string_view name);

 private:
  ShotOptions options_;
  std::unique_ptr<platform::MeshLibrary> meshes_;
  std::unique_ptr<platform::TextureLibrary> textures_;
  std::unique_ptr<platform::SdlHost> host_;
};

// A level session (its save in `save`, the host's frame rate, the scenes' `hooks`) whose chosen
// frames a ShotHost draws: the level and menu pictures of the documentation.
class SessionShots {
 public:
  SessionShots(const ShotOptions& options, const std::filesystem::path& save, game::LevelSceneHooks hooks);

  bool open(const std::string& title) { return host_.open(title); }
  bool take(std::string_view name) { return host_.take(name); }
  // The picture `name`, taken only when the scene shows what it is meant to (`shows`, described
  // as `what`); otherwise one error line naming the picture and what was missing, and false.
  bool take_showing(std::string_view name, std::string_view what, bool shows);
  // Whether the controller's panel `field` ("win", "gameOver" …) is shown.
  bool panel_shown(std::string_view field) const;
  game::LevelSession& session() { return session_; }
  ShotHost& host() { return host_; }

  // Reads the level catalogue in `folder` for the pictures that follow; false, with an error line,
  // when it cannot be read.
  bool load_catalogue(const std::filesystem::path& folder);
  const game::LevelCatalogue& catalogue() const { return catalogue_; }

  // Enters level `level` of the catalogue on a fresh English save with every level up to it
  // unlocked, `prepare` applied to the state before it is saved.
  bool enter_afresh(int level, const std::function<void(game::GameAA&)>& prepare = {});

 private:
  game::LevelCatalogue catalogue_;
  game::LevelSession session_;
  ShotHost host_;  // after the session: it draws the session's engine
};

// A scratch folder (a tool's save folder) under the system's temporary folder: emptied when made,
// removed when done.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view name);
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace shots
