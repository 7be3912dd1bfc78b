// zr_accessshots: plays the level scenes in a window (the window build's looks, our interface) and
// saves pictures of what the game offers for eyes and hands: the settings with the accessibility
// sheet and the controls panel, the focus ring of keys and gamepads, the interface at the largest
// text size. Run it under a display (xvfb-run in CI):
//   zr_accessshots [--out docs/screenshots] [--size 1600x900]
#include "game/level/LevelPictures.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/MenuArt.h"
#include "game/view/Preferences.h"
#include "platform/host/Engine.h"
#include "tools/shots/ShotHost.h"
#include "tools/shots/WindowHooks.h"

#include <filesystem>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTool = "zr_accessshots";
constexpr std::string_view kUsage = "zr_accessshots [--out FOLDER] [--size WIDTHxHEIGHT]";

class Shots : public shots::SessionShots {
 public:
  Shots(const shots::ShotOptions& options, const fs::path& save)
      : SessionShots(options, save, shots::window_view_hooks()) {
    game::register_level_pictures(host().textures());
    game::register_menu_art(host().textures(), host().meshes());
  }

  bool open() { return SessionShots::open("Zada & Revu: accessibility pictures"); }
};

}  // namespace

int main(int argc, char** argv) {
  const shots::ShotArgs args = shots::parse_shot_args(argc, argv, {}, shots::Inputs::None);
  if (!args) return shots::usage_error(kTool, args.error, kUsage);
  const shots::ScratchFolder save("zr_accessshots_save");
  Shots shots(args.options, save.path());
  if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "menus")) return 1;
  if (!shots.open()) return 1;
  game::LevelSession& s = shots.session();

  // The accessibility sheet over the settings, the red-green safe palette chosen.
  if (!shots.enter_afresh(5)) return 1;
  s.click("pause");
  s.click("settings");
  s.wait(0.3);
  if (!shots.take("settings-access")) return 1;
  s.click("access");
  s.click("palette");
  s.wait(0.3);
  if (!shots.take("access")) return 1;
  s.click("palette");
  s.click("palette");
  s.click("palette");
  s.click("closeAccess");

  // The controls panel, waiting for the new key of Undo.
  s.click("controls");
  s.wait(0.3);
  if (!shots.take("controls")) return 1;
  for (const char* key : {"Down", "Down", "Down", "Down", "Return"}) s.keys({key});
  s.wait(0.3);
  if (!shots.take("controls-waiting")) return 1;
  s.keys({"Escape"});
  s.click("closeControls");

  // The focus ring: the pause panel by keys, the focus moved right; then the level select.
  if (!shots.enter_afresh(5)) return 1;
  s.wait(1.0);
  s.keys({"Escape"});
  s.keys({"Right"});
  if (!shots.take("focus-pause")) return 1;
  s.keys({"Escape"});
  s.wait(0.6);
  s.click("levelSelect");
  s.keys({"Right"});
  if (!shots.take("focus-levelselect")) return 1;

  // The largest text size: the bars and the stage banner, the pause panel, the settings, a story.
  s.preferences().set_text_size(150);
  if (!shots.enter_afresh(3)) return 1;
  s.wait(1.5);
  if (!shots.take("text150-hud")) return 1;
  s.click("pause");
  s.wait(0.6);
  if (!shots.take("text150-pause")) return 1;
  s.click("settings");
  s.wait(0.6);
  if (!shots.take("text150-settings")) return 1;
  if (!shots.enter_afresh(3)) return 1;
  s.wait(7.2);
  if (!shots.take("text150-dialog")) return 1;
  return 0;
}
