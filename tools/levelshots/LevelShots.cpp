// zr_levelshots: plays the level scenes in a window (the window build's looks, our interface) and
// saves pictures of the heads-up display, the hint from here (its hand, and the word that no win can
// be reached), the pause panel, the win panel, the game-over panel and the closing scene, and the
// heads-up display and the hint from here on a phone held upright, for the documentation. Each
// picture is taken only when the scene shows what it is meant to; otherwise the tool says which
// and exits with status 1. Run it under a display (xvfb-run in CI):
//   zr_levelshots [--out docs/screenshots] [--size 1600x900]
#include "game/level/HandNewManager.h"
#include "game/level/LevelPictures.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/MenuArt.h"
#include "game/state/DataManager.h"
#include "platform/host/Engine.h"
#include "tools/shots/ShotHost.h"
#include "tools/shots/WindowHooks.h"

#include <filesystem>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using game::MoveDir;

constexpr std::string_view kTool = "zr_levelshots";
constexpr std::string_view kUsage = "zr_levelshots [--out FOLDER] [--size WIDTHxHEIGHT]";
constexpr int kPhoneWidth = 720;
constexpr int kPhoneHeight = 1280;

// One level session drawn in a window, and the pictures taken of it.
class Shots : public shots::SessionShots {
 public:
  Shots(const shots::ShotOptions& options, const fs::path& save)
      : SessionShots(options, save, shots::window_dress_hooks()) {
    game::register_level_pictures(host().textures());
    // The hint hand's pointer.
    game::register_menu_art(host().textures(), host().meshes());
  }

  bool open() { return SessionShots::open("Zada & Revu: level scene pictures"); }

  // Makes level `level` of the catalogue current in the save, with `hints` in stock, its story
  // lines shown or not.
  void prepare(int level, int hints, bool story) {
    game::DataManager::Load();
    game::GameAA& aa = game::GameManager::AA();
    if (aa.levels.empty()) aa = game::fresh_game_state(catalogue().levels, session().engine().device());
    aa.currentLevelID = level;
    aa.availableHints = hints;
    aa.dialogsOnOff = story;
    game::unlock_through(aa, level);
    game::DataManager::Save();
  }

  bool enter(int level, int hints = game::kInitialHints, bool story = true) {
    prepare(level, hints, story);
    return session().enter(game::current_level_scene(game::GameManager::AA()));
  }

  // Plays `level` in the catalogue's place `index` (past the first two, which start in hint mode),
  // named `name`.
  bool enter_as(int index, game::Level level, std::string name) {
    prepare(index, game::kInitialHints, false);
    level.name = std::move(name);
    game::GameAA& aa = game::GameManager::AA();
    aa.levels[static_cast<std::size_t>(index)] = std::move(level);
    game::LevelProps& props = aa.levelProps[static_cast<std::size_t>(index)];
    props = game::LevelProps{};  // a level never played before
    props.id = index;
    props.levelUnlock = true;
    game::DataManager::Save();
    return session().enter(game::current_level_scene(game::GameManager::AA()));
  }

  // Plays from the catalogue in `folder` (content/levels unless told otherwise) from now on.
  bool load_catalogue(const fs::path& folder = fs::path(ZR_SOURCE_DIR) / "content" / "levels") {
    if (!SessionShots::load_catalogue(folder)) return false;
    if (game::DataManager::Load() == platform::EntryLoad::Loaded) {
      game::GameManager::AA().levels = catalogue().levels;
      game::DataManager::Save();
    }
    return true;
  }

  const game::Level& level(int i) const { return catalogue().levels[static_cast<std::size_t>(i)]; }
  int levels() const { return static_cast<int>(catalogue().levels.size()); }
};

// The heads-up display of the first level, after its first move, with the tutorial line.
bool hud(Shots& shots, std::string_view picture) {
  game::LevelSession& s = shots.session();
  if (!shots.enter(0)) return false;
  s.swipe(MoveDir::Right);
  s.wait(0.6);
  return shots.take_showing(picture, "the heads-up bars", shots.panel_shown("top") && shots.panel_shown("bottom"));
}

// The hint from here on the twelfth level: after a first move the hand points at the next step of
// a shortest win; after a step that leaves no way to win, the word that none can be reached.
bool hint_from_here(Shots& shots, std::string_view hand_picture, std::string_view none_picture) {
  game::LevelSession& s = shots.session();
  constexpr int kLevel = 11;
  if (!shots.enter(kLevel, game::kInitialHints, false)) return false;
  s.swipe(MoveDir::Left);
  const auto answer = s.hint_from_here();
  s.wait(0.4);
  const auto* hand = s.world().find_component<game::HandNewManager>();
  if (!shots.take_showing(hand_picture, "the hand of the hint from here",
                          answer && answer->kind == game::rules::HintKind::Step && hand && hand->IsShown()))
    return false;
  if (none_picture.empty()) return true;
  if (!shots.enter(kLevel, game::kInitialHints, false)) return false;
  s.swipe(MoveDir::Up);
  s.hint_from_here();
  return shots.take_showing(none_picture, "no way to win from here", shots.panel_shown("noWin"));
}

}  // namespace

int main(int argc, char** argv) {
  const shots::ShotArgs args = shots::parse_shot_args(argc, argv, {}, shots::Inputs::None);
  if (!args) return shots::usage_error(kTool, args.error, kUsage);
  const shots::ScratchFolder save("zr_levelshots_save");
  {
    Shots shots(args.options, save.path());
    if (!shots.load_catalogue()) return 1;
    if (!shots.open()) return 1;
    game::LevelSession& s = shots.session();

    if (!hud(shots, "hud")) return 1;
    if (!hint_from_here(shots, "hint-here", "no-win")) return 1;

    // The pause panel over the second level.
    if (!shots.enter(1)) return 1;
    s.click("pause");
    if (!shots.take_showing("pause", "the pause panel", shots.panel_shown("pause"))) return 1;

    // The win panel of the third level, its stars landed.
    if (!shots.enter(2, game::kInitialHints, false)) return 1;
    for (const game::hint& step : shots.level(2).hints) s.swipe(step.dir);
    if (!shots.take_showing("win", "the win panel with its stars", shots.panel_shown("win") && s.shown_stars() > 0))
      return 1;

    // The game-over panel after a fall on the third level (the first two start in hint mode, which
    // refuses a step off the board), with the hint stock; the story switched off, so that no line
    // holds the characters.
    if (!shots.enter(2, game::kInitialHints, false)) return 1;
    for (MoveDir d : {MoveDir::Up, MoveDir::Left, MoveDir::Down, MoveDir::Right}) {
      s.swipe(d);
      if (game::GameManager::AA().isGameOver) break;
    }
    s.wait(1.6);
    if (!shots.take_showing("gameover", "the game-over panel", shots.panel_shown("gameOver"))) return 1;

    // The closing scene after the last level.
    const int lastIndex = shots.levels() - 1;
    const game::Level& last = shots.level(lastIndex);
    if (!shots.enter(lastIndex, game::kInitialHints, false)) return 1;
    for (const game::hint& step : last.hints) s.swipe(step.dir);
    s.click("next");
    s.wait(0.5);
    if (!shots.take_showing("final", "the closing scene", s.scene() == "Final")) return 1;

    // A win under the target, with the medal notice: the test catalogue's first corridor has a
    // stored solution of 12 steps and can be walked in 11; played as the third level, where no hint
    // holds the player to the stored steps.
    if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "tests" / "fixtures" / "levels" / "scene")) return 1;
    if (!shots.enter_as(2, shots.level(0), "Level1-40")) return 1;
    for (int i = 0; i < 11; ++i) s.swipe(MoveDir::Right);
    if (!shots.take_showing("win-medal", "the win panel with the medal", shots.panel_shown("medal"))) return 1;
  }

  // The heads-up display on a phone held upright.
  shots::ShotOptions phone = args.options;
  phone.width = kPhoneWidth;
  phone.height = kPhoneHeight;
  const shots::ScratchFolder phone_save("zr_levelshots_phone_save");
  // A new player on the catalogue: nothing of the fixture catalogue played last stays.
  game::GameManager::AA(game::GameAA{});
  Shots upright(phone, phone_save.path());
  if (!upright.load_catalogue() || !upright.open()) return 1;
  return hud(upright, "hud-phone") && hint_from_here(upright, "hint-here-phone", "") ? 0 : 1;
}
