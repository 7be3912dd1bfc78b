// Framing the board inside the free rectangle (see BoardFraming.h).
#include "game/view/BoardFraming.h"

#include "game/state/GameAA.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Ui.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kHalfTile = 0.5f;
constexpr float kCharacterHalfWidth = 0.45f;
constexpr float kCharacterHeight = 1.1f;
constexpr float kRestTolerance = 1e-4f;  // how far from no rotation a rig still counts as at rest

// The eight corners of the box from `lo` to `hi`, appended to `out`.
void add_corners(platform::Vec3 lo, platform::Vec3 hi, std::vector<platform::Vec3>& out) {
  for (int i = 0; i < 8; ++i) out.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
}

bool rig_at_rest(const platform::GameObject& camera) {
  const platform::GameObject* rig = camera.parent();
  if (!rig) return true;
  const platform::Quat q = rig->local_rotation();
  return std::abs(std::abs(q.w) - 1.0f) < kRestTolerance;
}

}  // namespace

std::vector<platform::Vec3> framed_board_points(const Level& level) {
  std::vector<platform::Vec3> out;
  framed_board_points(level, out);
  return out;
}

void framed_board_points(const Level& level, std::vector<platform::Vec3>& out) {
  out.clear();
  out.reserve(level.tiles.size() * 16);
  for (const tls& tile : level.tiles) {
    const platform::Vec3 at = tile.pos;
    add_corners(at - platform::Vec3(kHalfTile, kFramedTileDepth, kHalfTile),
                at + platform::Vec3(kHalfTile, 0.0f, kHalfTile), out);
    add_corners(at + platform::Vec3(-kCharacterHalfWidth, 0.0f, -kCharacterHalfWidth),
                at + platform::Vec3(kCharacterHalfWidth, kFramedCharacterHeight, kCharacterHalfWidth), out);
  }
}

std::vector<platform::Vec3> character_points(platform::Vec3 feet) {
  std::vector<platform::Vec3> out;
  add_corners(feet - platform::Vec3(kCharacterHalfWidth, 0.0f, kCharacterHalfWidth),
              feet + platform::Vec3(kCharacterHalfWidth, kCharacterHeight, kCharacterHalfWidth), out);
  return out;
}

std::optional<platform::Rect> projected_bounds(const platform::Camera& camera,
                                               const std::vector<platform::Vec3>& points) {
  std::optional<platform::Rect> out;
  for (const platform::Vec3& point : points) {
    const auto at = camera.world_to_screen(point);
    if (!at) return std::nullopt;
    out = out ? platform::Rect{glm::min(out->min, *at), glm::max(out->max, *at)} : platform::Rect{*at, *at};
  }
  return out;
}

std::optional<Framing> frame_points(const platform::Camera& camera, const std::vector<platform::Vec3>& points,
                                    const platform::Rect& target, float widest) {
  const float aspect = camera.aspect();
  if (points.empty() || !(target.size().x > 0.0f && target.size().y > 0.0f) || !(aspect > 0.0f)) return std::nullopt;
  // Each point as a direction from the camera: right and up over the distance ahead (the
  // picture is mirrored left to right, so right on the screen is the view's −x).
  const glm::mat4 view = camera.view_matrix();
  platform::Vec2 lo{INFINITY}, hi{-INFINITY};
  for (const platform::Vec3& point : points) {
    const glm::vec4 v = view * glm::vec4(point, 1.0f);
    const float ahead = -v.z;
    if (ahead <= camera.near_clip()) return std::nullopt;
    const platform::Vec2 slope(-v.x / ahead, v.y / ahead);
    lo = glm::min(lo, slope);
    hi = glm::max(hi, slope);
  }
  // The target in normalized screen units (−1 .. 1).
  const auto* render = camera.world().find_service<platform::RenderSettings>();
  const platform::Vec2 pixels =
      render ? render->screen_size()
             : platform::Vec2(platform::RenderSettings::kReferenceWidth, platform::RenderSettings::kReferenceHeight);
  const platform::Vec2 tmin = target.min / pixels * 2.0f - 1.0f;
  const platform::Vec2 tmax = target.max / pixels * 2.0f - 1.0f;
  // A slope s reaches the screen at (s.x × zoom ÷ aspect, s.y × zoom) + shift: the largest zoom
  // that fits both ways, then the shift that centres the box.
  const platform::Vec2 span = glm::max(hi - lo, platform::Vec2(1e-6f));
  float zoom = std::min((tmax.x - tmin.x) * aspect / span.x, (tmax.y - tmin.y) / span.y);
  const float fitted = std::max(glm::degrees(2.0f * std::atan(1.0f / zoom)), widest);
  const float fov = std::clamp(fitted, BoardFraming::kMinFieldOfView, BoardFraming::kMaxFieldOfView);
  zoom = 1.0f / std::tan(glm::radians(fov) * 0.5f);
  const platform::Vec2 middle = (lo + hi) * 0.5f;
  const platform::Vec2 centre = (tmin + tmax) * 0.5f;
  return Framing{fov, centre - platform::Vec2(middle.x * zoom / aspect, middle.y * zoom)};
}

void BoardFraming::Update() {
  if (rig_at_rest(object())) frame();
}

void BoardFraming::frame() {
  auto* camera = object().get_component<platform::Camera>();
  const Level* level = CurrentLevel(GameManager::AA());
  const auto* ui = world().find_service<platform::Ui>();
  if (!camera || !level || level->tiles.empty() || !ui) return;
  platform::Rect target = ui->free_rect();
  const float margin = std::min(target.size().x, target.size().y) * kMarginShare;
  target.min += margin;
  target.max -= margin;
  framed_board_points(*level, points_);
  // A level that asks for a field of view of its own is seen at least that wide.
  if (const auto framing = frame_points(*camera, points_, target, std::max(level->fieldOfView, 0.0f))) {
    camera->set_field_of_view(framing->fieldOfView);
    camera->set_lens_shift(framing->lensShift);
  }
}

}  // namespace game
