// zr_posters: makes the game's posters with the game itself. Each showcase board is built as the
// window build's level scene (board, decorations, both characters, view, scenery), played until
// the characters have landed, framed below the title, and drawn with the title over it in the
// game's interface text. The first board gives Poster0, the store picture (the title and the two
// characters); the intro shows the others. Run it under a display (xvfb-run in CI):
//   zr_posters [--out content/posters] [--size 1920x1080] BOARD.json...  → Poster0.png, Poster1.png …
#include "game/view/WindowScene.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/state/GameAA.h"
#include "game/state/LevelFile.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tools/shots/ShotHost.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::Vec2;
using platform::Vec3;

constexpr std::string_view kTool = "zr_posters";
constexpr std::string_view kUsage = "zr_posters [--out FOLDER] [--size WIDTHxHEIGHT] BOARD.json...";
constexpr const char* kScene = "Poster";
constexpr int kDefaultWidth = 1920;  // the intro's reference screen
constexpr int kDefaultHeight = 1080;

// The title, in canvas units of the interface's 1920 x 1080 reference screen.
constexpr const char* kTitle = "Zada & Revu";
constexpr const char* kTitleFont = "DejaVuSans-Bold";
constexpr float kTitleSize = 170.0f;
constexpr float kTitleTop = 40.0f;  // below the top edge
const Vec2 kTitleBox{1800.0f, 230.0f};
const Vec2 kShadowOffset{6.0f, -7.0f};
const platform::Colour kTitleColour{1.0f, 1.0f, 1.0f, 1.0f};
const platform::Colour kShadowColour{0.10f, 0.12f, 0.30f, 0.8f};

// Where the board goes on screen (normalized device coordinates: −1 to 1, y up): below the title,
// clear of the edges.
const Vec2 kBoardMin{-0.80f, -0.86f};
const Vec2 kBoardMax{0.80f, 0.40f};
constexpr int kFramingPasses = 3;  // the perspective makes each pass's fit a little off; three settle it
constexpr float kTileDepth = 0.5f;
constexpr float kCharacterHeight = 0.8f;

// Time for the characters to drop onto their tiles, and then to stand a moment: long enough for the
// turning stars of the showcase boards to face the camera.
constexpr double kLandSeconds = 20.0;
constexpr double kStandSeconds = 1.9;

// The title over the scene: a dark copy a little down and right, then the white one.
void add_title(platform::World& world) {
  platform::GameObject& canvas = world.create("PosterTitle");
  canvas.add_component<platform::Canvas>().sort_order = 1;
  const auto line = [&](const char* name, Vec2 offset, const platform::Colour& colour) {
    platform::GameObject& o = world.create(name, &canvas);
    o.add_component<platform::RectTransform>().place(Vec2(0.5f, 1.0f), Vec2(0.0f, -kTitleTop) + offset, kTitleBox);
    platform::Text& text = o.add_component<platform::Text>();
    text.set_text(kTitle);
    text.font = kTitleFont;
    text.size = kTitleSize;
    text.wrap = false;
    text.set_colour(colour);
  };
  line("TitleShadow", kShadowOffset, kShadowColour);
  line("Title", Vec2(0.0f), kTitleColour);
}

bool landed() {
  for (const platform::ObjRef& ref : {game::TileManager::zada, game::TileManager::revu}) {
    const platform::GameObject* character = ref.get();
    const auto* player = character ? character->get_component<game::PlayerController>() : nullptr;
    if (!player || !player->isReady) return false;
  }
  return true;
}

struct ScreenBox {
  Vec2 min{std::numeric_limits<float>::max()};
  Vec2 max{std::numeric_limits<float>::lowest()};
  void add(Vec2 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  Vec2 centre() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
};

// What has to be in the picture: every tile's block (its top at its position) and both characters.
std::vector<Vec3> board_points(const game::TileManager& board) {
  std::vector<Vec3> points;
  for (const auto& built : board.builtTiles) {
    const platform::GameObject* tile = built.tile.get();
    if (!tile) continue;
    for (const float dx : {-0.5f, 0.5f})
      for (const float dz : {-0.5f, 0.5f})
        for (const float dy : {0.0f, -kTileDepth}) points.push_back(tile->position() + Vec3(dx, dy, dz));
  }
  for (const platform::ObjRef& ref : {game::TileManager::zada, game::TileManager::revu})
    if (const platform::GameObject* character = ref.get()) {
      points.push_back(character->position());
      points.push_back(character->position() + Vec3(0.0f, kCharacterHeight, 0.0f));
    }
  return points;
}

ScreenBox on_screen(const platform::Camera& camera, const std::vector<Vec3>& points) {
  const glm::mat4 to_clip = camera.projection_matrix() * camera.view_matrix();
  ScreenBox box;
  for (const Vec3& p : points) {
    const glm::vec4 clip = to_clip * glm::vec4(p, 1.0f);
    box.add(Vec2(clip) / clip.w);
  }
  return box;
}

// Zooms the camera (its field of view) until the board fills the board's place on screen, and
// moves its rig across the view until the board stands there. The rig carries the camera, which
// keeps looking the same way, so the move is a pan.
bool frame_board(platform::World& world) {
  const platform::GameObject* root = world.find_with_tag("TileManager");
  const auto* board = root ? root->get_component<game::TileManager>() : nullptr;
  platform::Camera* camera = world.service<platform::RenderSettings>().main_camera();
  platform::GameObject* rig = camera ? camera->object().parent() : nullptr;
  if (!board || !rig) return false;
  const std::vector<Vec3> points = board_points(*board);
  if (points.empty()) return false;
  const Vec2 target_size = kBoardMax - kBoardMin;
  const Vec2 target_centre = (kBoardMin + kBoardMax) * 0.5f;
  for (int pass = 0; pass < kFramingPasses; ++pass) {
    ScreenBox now = on_screen(*camera, points);
    const float zoom = std::min(target_size.x / now.size().x, target_size.y / now.size().y);
    const float half = std::tan(glm::radians(camera->field_of_view()) * 0.5f) / zoom;
    camera->set_field_of_view(glm::degrees(2.0f * std::atan(half)));
    now = on_screen(*camera, points);
    // The rig moves to the point at its own depth that is now drawn where the board's centre has
    // to go from the screen's centre.
    const glm::mat4 to_clip = camera->projection_matrix() * camera->view_matrix();
    const glm::vec4 rig_clip = to_clip * glm::vec4(rig->position(), 1.0f);
    const Vec2 shift = now.centre() - target_centre;
    const glm::vec4 goal =
        glm::inverse(to_clip) * glm::vec4(shift.x * rig_clip.w, shift.y * rig_clip.w, rig_clip.z, rig_clip.w);
    rig->set_position(Vec3(goal) / goal.w);
  }
  return true;
}

// One poster: board `index` of the game state's levels built as the poster scene, its characters
// landed and standing, framed, and drawn as PICTURE.png.
bool poster(platform::Engine& engine, platform::HeadlessHost& frames, shots::ShotHost& shots, int index,
            const std::string& picture) {
  game::GameManager::AA().currentLevelID = index;
  engine.scenes().load(kScene);
  frames.run_frames(1);  // the switch happens at the end of a frame
  const int most = static_cast<int>(kLandSeconds * shots::ShotHost::kFps);
  if (!frames.run_until(landed, most)) {
    platform::log::error("posters: the characters of {} did not land within {} s; no more posters made", picture,
                         kLandSeconds);
    return false;
  }
  frames.run_seconds(kStandSeconds);
  if (!frame_board(engine.world())) {
    platform::log::error("posters: {} has no board or camera to frame; no more posters made", picture);
    return false;
  }
  return shots.take(picture);
}

}  // namespace

int main(int argc, char** argv) {
  shots::ShotOptions defaults;
  defaults.out = fs::path(ZR_SOURCE_DIR) / "content" / "posters";
  defaults.width = kDefaultWidth;
  defaults.height = kDefaultHeight;
  const shots::ShotArgs args = shots::parse_shot_args(argc, argv, defaults, shots::Inputs::AtLeastOne);
  if (!args) return shots::usage_error(kTool, args.error, kUsage);

  game::GameAA state;
  for (const fs::path& file : args.options.inputs) {
    // Boards for pictures, not for play: read as records.
    game::LevelFileResult board = game::read_level_file(file, game::LevelFileRules::Record);
    if (!board) {
      platform::log::error("posters: {}; no posters made", board.error);
      return 1;
    }
    state.levels.push_back(std::move(*board.level));
  }
  state.supportsShadow = true;
  game::GameManager::AA(std::move(state));

  platform::Engine engine;
  shots::ShotHost shots(engine, args.options);
  engine.scenes().register_scene(kScene, 0, [](platform::World& world) {
    game::window::build_window_scene(world);
    add_title(world);
  });
  if (!shots.open("Zada & Revu: posters")) return 1;
  platform::HeadlessHost frames(engine.world(), 1.0 / shots::ShotHost::kFps);
  const int count = static_cast<int>(args.options.inputs.size());
  for (int i = 0; i < count; ++i)
    if (!poster(engine, frames, shots, i, "Poster" + std::to_string(i))) return 1;
  return 0;
}
