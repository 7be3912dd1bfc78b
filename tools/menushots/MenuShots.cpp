// zr_menushots: plays the level scenes in a window (the window build's looks, our interface) and
// saves pictures of the level select, the settings, a hint with its hand and a story dialog, for
// the documentation; each only when the scene shows what it is meant to (otherwise one error line
// and status 1). Run it under a display (xvfb-run in CI):
//   zr_menushots [--out docs/screenshots] [--size 1600x900]
#include "game/level/LevelPictures.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/MenuArt.h"
#include "game/level/SceneReadouts.h"
#include "game/services/AdsManager.h"
#include "game/services/OnlineHost.h"
#include "game/services/ServicePanels.h"
#include "game/state/DataManager.h"
#include "platform/host/Engine.h"
#include "platform/render/PictureFiles.h"
#include "tools/shots/ShotHost.h"
#include "tools/shots/WindowHooks.h"

#include <filesystem>
#include <string_view>
#include <utility>

namespace {

namespace fs = std::filesystem;
using game::MoveDir;

constexpr std::string_view kTool = "zr_menushots";
constexpr std::string_view kUsage = "zr_menushots [--out FOLDER] [--size WIDTHxHEIGHT]";

// One level session drawn in a window, and the pictures taken of it.
class Shots : public shots::SessionShots {
 public:
  Shots(const shots::ShotOptions& options, const fs::path& save)
      : SessionShots(options, save, shots::window_view_hooks()) {
    game::register_level_pictures(host().textures());
    game::register_menu_art(host().textures(), host().meshes());
    platform::load_picture_folder(host().textures(), fs::path(ZR_SOURCE_DIR) / "content" / "posters");
  }

  bool open() { return SessionShots::open("Zada & Revu: menu pictures"); }
};

}  // namespace

int main(int argc, char** argv) {
  const shots::ShotArgs args = shots::parse_shot_args(argc, argv, {}, shots::Inputs::None);
  if (!args) return shots::usage_error(kTool, args.error, kUsage);
  const shots::ScratchFolder save("zr_menushots_save");
  Shots shots(args.options, save.path());

  // Twenty levels in two stages, the fourth with story lines (tests/fixtures/levels/menus).
  if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "menus")) return 1;
  if (!shots.open()) return 1;
  game::LevelSession& s = shots.session();

  // The level select on the level 13, with earlier levels won with one to three stars.
  if (!shots.enter_afresh(12, [](game::GameAA& aa) {
        for (int i = 0; i < 12; ++i) {
          aa.levelProps[static_cast<std::size_t>(i)].levelComplete = true;
          aa.levelProps[static_cast<std::size_t>(i)].stars = 1 + (i * 7) % 3;
        }
      }))
    return 1;
  s.click("levelSelect");
  s.wait(0.5);
  if (!shots.take_showing("levelselect", "the level select", shots.panel_shown("levelSelect"))) return 1;

  // The settings, opened from the pause panel, switched on to Spanish: from the last language of
  // the button's round (Arabic) to the first and on.
  if (!shots.enter_afresh(5, [](game::GameAA& aa) { aa.language = "Arabic"; })) return 1;
  s.click("pause");
  s.click("settings");
  s.click("language");
  s.click("language");
  s.wait(0.3);
  if (!shots.take_showing("settings", "the settings in Spanish",
                          shots.panel_shown("settings") && game::GameManager::AA().language == "Spanish"))
    return 1;

  // A hint taken on the sixth level: the board back at its start and the hand on its first step.
  if (!shots.enter_afresh(5)) return 1;
  s.swipe(MoveDir::Right);
  s.wait(7.0);  // the stage banner has come and gone
  s.click("hint");
  s.wait(0.6);
  const auto hand_shown = [&s] {
    const auto hand = game::ReadHand(s.world());
    return hand && hand->shown;
  };
  if (!shots.take_showing("hint", "the hint hand", game::GameManager::AA().isHintMode && hand_shown())) return 1;

  // The story of the fourth level: two bubbles beside their speakers (the second line comes 5 s
  // after the first has slid in), the stage banner gone.
  if (!shots.enter_afresh(3)) return 1;
  s.wait(7.2);
  if (!shots.take_showing("dialog", "two story bubbles", game::ShownStoryLines(s.world()).size() == 2)) return 1;

  // The hand for each direction: the first level starts in hint mode, and its solution here
  // (tests/fixtures/levels/hints/square.json) goes Up, Right, Down, Left.
  if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "hints")) return 1;
  if (!shots.enter_afresh(0)) return 1;
  s.wait(6.5);
  const std::pair<MoveDir, const char*> steps[] = {{MoveDir::Up, "hint-up"},
                                                   {MoveDir::Right, "hint-right"},
                                                   {MoveDir::Down, "hint-down"},
                                                   {MoveDir::Left, "hint-left"}};
  for (const auto& [step, picture] : steps) {
    const auto hand = game::ReadHand(s.world());
    if (!shots.take_showing(picture, "the hand pointing that way", hand && hand->shown && hand->direction == step))
      return 1;
    s.swipe(step);
    s.wait(0.2);
  }

  // The games service's screens and the video for a hint, with the desktop's own services (with
  // no settings: the local games service and the house videos). Last: no frame runs once the
  // services are gone.
  if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "menus")) return 1;
  const game::OnlineHost online(s.world(), &s.store(),
                                {save.path(), fs::path(ZR_SOURCE_DIR) / "content", std::nullopt, false});
  if (!shots.enter_afresh(5, [](game::GameAA& aa) {
        for (int i = 0; i < 5; ++i) {
          aa.levelProps[static_cast<std::size_t>(i)].levelComplete = true;
          aa.levelProps[static_cast<std::size_t>(i)].stars = 3;
        }
        aa.totalMedals = 1;
      }))
    return 1;
  const auto* screens = s.world().find_component<game::GamesPanel>();
  s.click("pause");
  s.click("achievements");
  if (!shots.take_showing("achievements", "the achievements", screens && screens->shown())) return 1;
  s.back();
  s.click("leaderboards");
  if (!shots.take_showing("leaderboards", "the leaderboards", screens && screens->shown())) return 1;
  s.back();
  s.click("resume");
  s.run_until([] { return game::AdsManager::isAdAvailable; }, 5.0);
  for (int i = 0; i < 3; ++i) s.click("restart");
  s.click("adWatch");
  s.wait(2.0);
  const auto* video = s.world().find_component<game::VideoAdPanel>();
  return shots.take_showing("video", "the video for a hint", video && video->shown()) ? 0 : 1;
}
