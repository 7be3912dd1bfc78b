// The page calls: zr_back() presses the back key, zr_load_scene(name) goes to a scene (for tests:
// the story video is otherwise at the end of the game), zr_state() describes the game as JSON (scene,
// level, moves, both characters, the level's stored solution, the saved progress and the recent
// frames' work time).
#include "app/web/WebPage.h"

#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/input/ScreenGesture.h"
#include "game/startup/StartupScenes.h"
#include "game/state/Enums.h"
#include "game/state/GameAA.h"
#include "platform/core/Object.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/host/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/scene/Scenes.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game::web {
namespace {

platform::Engine* page_engine = nullptr;
const platform::SdlHost* page_host = nullptr;
const platform::TextureLibrary* page_textures = nullptr;

nlohmann::json character(const platform::ObjRef& ref) {
  const platform::GameObject* c = ref.get();
  if (!c) return nullptr;
  const platform::Vec3 p = c->position();
  const auto* player = c->get_component<PlayerController>();
  return {{"position", {p.x, p.y, p.z}},
          {"moving", player && (player->isMoving || player->isStaticMove)},
          {"ready", player && player->isReady}};
}

nlohmann::json state() {
  const GameAA& aa = GameManager::AA();
  nlohmann::json out;
  out["frame"] = page_engine->world().clock().frame();
  out["workMs"] = page_host->median_work_seconds() * 1000.0;  // recent frames' update and drawing
  out["scene"] = page_engine->scenes().active_name();
  out["level"] = aa.currentLevelID;
  out["moves"] = aa.moves;
  out["theyMet"] = aa.theyMet;
  out["showWin"] = aa.showWin;
  out["isGameOver"] = aa.isGameOver;
  out["isDialogOn"] = aa.isDialogOn;
  out["isHintMode"] = aa.isHintMode;
  out["isPaused"] = aa.isPaused;
  out["shadows"] = aa.supportsShadow && aa.shadowOnOff;
  out["videoPictures"] = page_textures->version(kVideoPicture);  // grows with each picture shown
  out["zada"] = character(TileManager::zada);
  out["revu"] = character(TileManager::revu);
  const auto* gesture = page_engine->world().find_component<ScreenGesture>();
  out["swipesOpen"] = gesture && gesture->initMove;
  nlohmann::json solution = nlohmann::json::array();
  if (const Level* level = CurrentLevel(aa))
    for (const hint& h : level->hints) solution.push_back(std::string(enum_name(h.dir)));
  out["solution"] = solution;
  nlohmann::json completed = nlohmann::json::array();
  for (const LevelProps& p : aa.levelProps)
    if (p.levelComplete) completed.push_back(p.id);
  out["completed"] = completed;
  return out;
}

}  // namespace

void fit_window_to_page(platform::WindowOptions& window) {
  window.width = EM_ASM_INT({ return window.innerWidth; });
  window.height = EM_ASM_INT({ return window.innerHeight; });
}

void attach_page(platform::Engine& engine, const platform::SdlHost& host, const platform::TextureLibrary& textures) {
  page_engine = &engine;
  page_host = &host;
  page_textures = &textures;
}

}  // namespace game::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void zr_back() {
  if (game::web::page_engine) game::web::page_engine->input().back_key();
}

// Unknown names are refused with a log line, and the game stays where it is.
EMSCRIPTEN_KEEPALIVE void zr_load_scene(const char* name) {
  if (!game::web::page_engine) return;
  platform::Scenes& scenes = game::web::page_engine->scenes();
  if (!scenes.has_scene(name)) {
    platform::log::warning("page: there is no scene {} to go to; staying", platform::log_quoted(name));
    return;
  }
  scenes.load(name);
}

// The text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* zr_state() {
  static std::string text;
  text = game::web::page_engine ? game::web::state().dump() : std::string("null");
  return text.c_str();
}
}
