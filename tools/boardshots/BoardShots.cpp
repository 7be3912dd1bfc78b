// zr_boardshots: pictures of the board's short answers to the player, each in the middle of its
// motion: an undone move on its way back, a loose tile nudged by a push that what stands behind it
// holds, and both characters shaking their heads at a swipe the hint refuses. Each picture is taken
// only when the frame shows it; otherwise the tool says which and exits with status 1. Run it under
// a display (xvfb-run):
//   zr_boardshots [--out FOLDER] [--size 1600x900]
#include "game/board/TileManager.h"
#include "game/board/TileMovement.h"
#include "game/level/LevelPictures.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/rules/State.h"
#include "game/state/DataManager.h"
#include "game/state/LevelFile.h"
#include "platform/core/Object.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/input/SwipeInjector.h"
#include "tools/shots/ShotHost.h"
#include "tools/shots/WindowHooks.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using game::MoveDir;
using game::rules::Who;

constexpr std::string_view kTool = "zr_boardshots";
constexpr std::string_view kUsage = "zr_boardshots [--out FOLDER] [--size WIDTHxHEIGHT]";
// The longest a flourish is looked for, in frames after what sets it off.
constexpr int kLookFrames = 40;

class Shots : public shots::SessionShots {
 public:
  Shots(const shots::ShotOptions& options, const fs::path& save)
      : SessionShots(options, save, shots::window_dress_hooks()) {
    game::register_level_pictures(host().textures());
  }

  // Plays `level` in the catalogue's place `index` (under that place's name, which names its
  // scene), its story lines off; the first two places start in hint mode.
  bool enter(int index, game::Level level) {
    game::DataManager::Load();
    game::GameAA& aa = game::GameManager::AA();
    if (aa.levels.empty()) aa = game::fresh_game_state(catalogue().levels, session().engine().device());
    aa.currentLevelID = index;
    aa.dialogsOnOff = false;
    game::unlock_through(aa, index);
    level.name = aa.levels[static_cast<std::size_t>(index)].name;
    aa.levels[static_cast<std::size_t>(index)] = std::move(level);
    game::DataManager::Save();
    return session().enter(game::current_level_scene(aa));
  }

  const game::Level& level(int i) const { return catalogue().levels[static_cast<std::size_t>(i)]; }

  // Where the rules put a character now (the board shows it there once everything is shown).
  platform::Vec3 rules_position(Who who) {
    const game::TileManager& board = *session().board();
    return game::rules::character_position(*board.RulesBoard(), board.Play()->state(), who);
  }

  // A swipe through the touch path, its frames left to run.
  void start_swipe(MoveDir dir) {
    platform::Swipe s;
    s.angle_degrees = game::LevelSession::swipe_angle(dir);
    platform::inject_swipe(session().engine().input(), s);
  }

  // Frames until `shows`, then the picture; false when it never shows.
  bool take_when(std::string_view name, std::string_view what, const std::function<bool()>& shows) {
    for (int i = 0; i < kLookFrames && !shows(); ++i) session().run_frames(1);
    return take_showing(name, what, shows());
  }
};

// The third level's first two hinted steps, the second taken back: the characters on their way.
bool undo(Shots& shots) {
  if (!shots.enter(2, shots.level(2))) return false;
  game::LevelSession& s = shots.session();
  for (int i = 0; i < 2; ++i) s.swipe(shots.level(2).hints[static_cast<std::size_t>(i)].dir);
  s.board()->Undo();
  const auto halfway = [&] {
    const float left = glm::length(s.zada_position() - shots.rules_position(Who::Zada));
    return left > 0.3f && left < 0.7f;
  };
  return shots.take_when("board-undo", "an undone move on its way back", halfway);
}

// Zada pushes a loose tile that another holds: the held tile gives towards the push.
bool nudge(Shots& shots, const fs::path& board) {
  auto level = game::read_level_file(board, game::LevelFileRules::Record);
  if (!level) {
    platform::log::error("{}: {}", kTool, level.error);
    return false;
  }
  if (!shots.enter(2, std::move(*level.level))) return false;
  game::TileManager& tiles = *shots.session().board();
  platform::GameObject* held = nullptr;
  for (const game::TileManager::BuiltTile& built : tiles.builtTiles)
    if (built.tile.get() && built.tile.get()->position() == platform::Vec3(1.0f, 0.5f, 0.0f)) held = built.tile.get();
  if (!held) {
    platform::log::error("{}: {} has no loose tile at (1, 0.5, 0)", kTool, board.string());
    return false;
  }
  shots.start_swipe(MoveDir::Right);
  const auto given = [held] { return held->position().x > 1.0f + 0.8f * game::TileMovement::kNudgeDistance; };
  return shots.take_when("board-nudge", "a held tile's nudge", given);
}

// The first level starts in hint mode: a swipe off the hint, and both characters shake.
bool shake(Shots& shots) {
  if (!shots.enter(0, shots.level(0))) return false;
  platform::GameObject& zada = *game::TileManager::zada.get();
  const float rest = platform::yaw_of(zada.rotation());
  const MoveDir hinted = shots.level(0).hints.front().dir;
  shots.start_swipe(hinted == MoveDir::Left ? MoveDir::Right : MoveDir::Left);
  const auto turned = [&] { return std::abs(platform::yaw_of(zada.rotation()) - rest) > 10.0f; };
  return shots.take_when("board-shake", "both characters shaking their heads", turned);
}

}  // namespace

int main(int argc, char** argv) {
  const shots::ShotArgs args = shots::parse_shot_args(argc, argv, {}, shots::Inputs::None);
  if (!args) return shots::usage_error(kTool, args.error, kUsage);
  const shots::ScratchFolder save("zr_boardshots_save");
  Shots shots(args.options, save.path());
  if (!shots.load_catalogue(fs::path(ZR_SOURCE_DIR) / "content" / "levels")) return 1;
  if (!shots.open("Zada & Revu: the board's answers")) return 1;
  const fs::path heldPush = fs::path(ZR_SOURCE_DIR) / "tools" / "boardshots" / "held-push.json";
  return undo(shots) && nudge(shots, heldPush) && shake(shots) ? 0 : 1;
}
