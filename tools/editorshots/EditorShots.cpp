// zr_editorshots: the level editor in a window (the window build's looks), and pictures of it for the
// documentation: a catalogue level with its proof, a level that cannot be won, the "My levels" page,
// and the level played from the editor with the way back on its pause panel; each only when the
// scene shows what it is meant to (otherwise one error line and status 1). Run it under a display:
//   zr_editorshots [--out docs/screenshots] [--size 1280x720]
#include "game/editor/EditorController.h"
#include "game/editor/EditorScene.h"
#include "game/editor/EditorSession.h"
#include "game/level/LevelPictures.h"
#include "game/level/LevelsManager.h"
#include "game/level/MenuArt.h"
#include "game/view/EditorLooks.h"
#include "game/view/LevelView.h"
#include "game/view/WindowScene.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/render/PictureFiles.h"
#include "platform/ui/Button.h"
#include "tools/shots/ShotHost.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::editor::EditorController;

constexpr std::string_view kTool = "zr_editorshots";
constexpr std::string_view kUsage = "zr_editorshots [--out FOLDER] [--size WIDTHxHEIGHT]";
// A catalogue level with belts, crates and both characters: what the editor's picture shows.
constexpr const char* kShownLevel = "030.json";

void window_view(platform::World& world) {
  game::window::register_window_content(world);
  game::build_view_objects(world, false);
}

game::LevelSceneHooks level_hooks() {
  game::LevelSceneHooks hooks;
  hooks.view = window_view;
  hooks.dress = [](platform::World& world) { game::window::dress_window_scene(world); };
  return hooks;
}

class Shots : public shots::SessionShots {
 public:
  Shots(const shots::ShotOptions& options, const fs::path& save) : SessionShots(options, save, level_hooks()) {
    game::register_level_pictures(host().textures());
    game::register_menu_art(host().textures(), host().meshes());
    game::editor::register_editor_scene(session().engine().scenes(),
                                        {window_view, [](platform::World& w) { game::window::dress_editor_scene(w); }},
                                        fs::path(ZR_SOURCE_DIR) / "content" / "levels");
    session().engine().text().set_language("English");
  }
  EditorController* editor() { return session().world().find_component<EditorController>(); }
  // Into the editor, and frames until its proof of the level is in and shown.
  bool enter_editor() {
    if (!session().enter(std::string(game::kEditorSceneName)) || !editor()) return false;
    return settle();
  }
  // The first of "My levels" played with its stored solution to the win, and the win panel's Next
  // back to the editor, its proof in; false, with an error line, when any step of it fails.
  bool win_first_listed() {
    EditorController* c = editor();
    c->open_my_levels();
    if (c->my_levels().empty() || !c->my_levels()[0].document) return failed("no level listed");
    const std::vector<game::hint> win = c->my_levels()[0].document->level.hints;
    c->play_listed(0);
    session().follow();
    for (const game::hint& step : win)
      if (!session().swipe(step.dir)) return failed("a swipe of its solution was not a move");
    if (!session().click("next")) return failed("its win panel has no Next");
    session().follow();
    if (session().scene() != game::kEditorSceneName || !editor()) return failed("Next did not lead back to the editor");
    return settle();
  }
  bool settle() {
    EditorController* c = editor();
    const bool proved = c && c->wait_for_proof();
    session().wait(0.3);
    return proved;
  }

 private:
  static bool failed(std::string_view why) {
    platform::log::error("pictures: a level of \"My levels\" was not won: {}", why);
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  const shots::ShotArgs args = shots::parse_shot_args(argc, argv, {}, shots::Inputs::None);
  if (!args) return shots::usage_error(kTool, args.error, kUsage);
  const shots::ScratchFolder save("zr_editorshots_save");
  game::editor::EditorSession& session = game::editor::EditorSession::current();
  session.set_data_folder(save.path());
  const fs::path catalogue = fs::path(ZR_SOURCE_DIR) / "content" / "levels";
  if (const std::string why = session.open_file(catalogue / kShownLevel); !why.empty()) {
    shots::usage_error(kTool, why, kUsage);
    return 1;
  }
  Shots shots(args.options, save.path());
  if (!shots.open("Zada & Revu: editor pictures")) return 1;
  if (!shots.enter_editor()) return 1;
  EditorController& c = *shots.editor();
  c.set_name("Belts and crates");
  shots.session().wait(0.2);
  if (!shots.take_showing("editor", "a level that can be won", c.proof_current() && c.proof()->solvable())) return 1;

  // A meeting tile taken away: the proof says so at once.
  c.save(game::editor::SaveKind::Finished);
  for (const game::tls& t : std::vector<game::tls>(session.draft().level().tiles))
    if (t.endPoint) {
      c.remove({static_cast<int>(t.pos.x), static_cast<int>(t.pos.z)});
      break;
    }
  c.save(game::editor::SaveKind::Draft);
  if (!shots.settle()) return 1;
  if (!shots.take_showing("editor-unsolvable", "a level that cannot be won",
                          c.proof_current() && c.proof()->verdict == game::editor::Verdict::Unsolvable))
    return 1;

  // The player's levels: the two saved above and two more.
  c.undo();
  c.set_name("Second try");
  c.save(game::editor::SaveKind::Finished);
  session.start_new();
  c.set_name("First steps");
  c.save(game::editor::SaveKind::Finished);
  // The first of them played and won, so the page shows a best result beside the fewest moves.
  if (!shots.win_first_listed()) return 1;
  EditorController& again = *shots.editor();
  again.open_my_levels();
  shots.session().wait(0.3);
  if (!shots.take_showing("editor-mylevels", "four of the player's levels, the first won",
                          again.my_levels_open() && again.my_levels().size() == 4 && again.my_levels()[0].bestMoves))
    return 1;

  // One of them played: the real level scene, its pause panel leading back to the editor.
  again.play_listed(0);
  shots.session().follow();
  shots.session().wait(6.0);  // the stage banner has come and gone
  shots.session().click("pause");
  const auto* level = shots.session().controller();
  const auto* back = level ? level->buttons.backToEditor.get() : nullptr;
  if (!shots.take_showing("editor-play", "the level's pause panel with the way back",
                          shots.panel_shown("pause") && back && back->object().active_in_hierarchy()))
    return 1;
  // Its settings, with the way to the editor beside the language.
  shots.session().click("settings");
  const auto* open = level ? level->buttons.editor.get() : nullptr;
  return shots.take_showing("editor-settings", "the settings with the editor's button",
                            shots.panel_shown("settings") && open && open->object().active_in_hierarchy())
             ? 0
             : 1;
}
