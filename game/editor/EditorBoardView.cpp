// The editor's picture of the level.
#include "game/editor/EditorBoardView.h"

#include "game/board/BoardLayers.h"
#include "game/board/NextTileManager.h"
#include "game/board/TileManager.h"
#include "game/editor/EditorSession.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Pool.h"

#include <array>
#include <cmath>

namespace game::editor {

namespace {

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr std::string_view kTilesPool = "Tiles";
constexpr std::string_view kExtraPool = "Extra";
constexpr std::string_view kPickupMesh = "HintPickup";
constexpr float kCharacterYaw = 90.0f;  // characters face +x, as on the board
const platform::Quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
const platform::Colour kFreeSlotColour{1.0f, 1.0f, 1.0f, 0.18f};
const platform::Colour kHoleColour{0.05f, 0.05f, 0.08f, 0.45f};
const platform::Colour kCursorColour{1.0f, 0.62f, 0.1f, 1.0f};

// Positive when p lies on one side of the line from a to b, negative on the other, zero on it. For
// a (0, 0) and b (1, 0), p (0, 1) gives 1 and p (0, -1) gives -1.
float cross(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside a convex quad given in order round its edge (either way round).
bool inside(const std::array<Vec2, 4>& q, Vec2 p) {
  // A point inside has the same sign against all four edges, whichever way the corners run. Zero
  // sets neither flag, so a point on an edge counts as inside.
  bool positive = false, negative = false;
  for (std::size_t i = 0; i < q.size(); ++i) {
    const float c = cross(q[i], q[(i + 1) % q.size()], p);
    positive = positive || c > 0.0f;
    negative = negative || c < 0.0f;
  }
  return !(positive && negative);
}

}  // namespace

void EditorBoardView::Awake() {
  GameObject& cursor = world().create("EditorCursorMark", &object());
  auto& look = cursor.add_component<platform::MeshRenderer>();
  look.mesh = std::string(kCursorMesh);
  look.cast_shadows = false;
  platform::Material m;
  m.colour = kCursorColour;
  look.add_material(std::move(m));
  cursor_ = cursor.ref();
  for (const auto& [ref, name] : {std::pair{&zada_, kZadaStandIn}, std::pair{&revu_, kRevuStandIn}}) {
    GameObject& stand_in = world().create(std::string(name), &object());
    stand_in.set_local_yaw(kCharacterYaw);
    stand_in.set_active(false);
    *ref = stand_in.ref();
  }
}

// Looked up anew on each call. Null when there is no tagged object or it has no camera; slot_at
// and screen_of then return nothing.
const platform::Camera* EditorBoardView::camera() const {
  const GameObject* eye = world().find_with_tag(platform::kMainCameraTag);
  return eye ? eye->get_component<platform::Camera>() : nullptr;
}

// slot_at tells the floors apart by a top above zero, so kSecondFloorTop has to stay positive.
float EditorBoardView::top_of(const LevelDraft& draft, Slot slot) const {
  return draft.cell(slot.x, slot.z).raised >= 0 ? kSecondFloorTop : 0.0f;
}

void EditorBoardView::Update() {
  EditorSession& session = EditorSession::current();
  const LevelDraft& draft = session.draft();
  // Both tests are needed: the revision catches edits to the same draft, the address catches
  // another draft that happens to have the same revision, say 3 and 3.
  if (shownDraft_ != &draft || shown_ != draft.revision()) rebuild();
  if (GameObject* c = cursor_.get()) {
    // The cursor is placed every frame, since it can move without a new revision.
    const Slot at{session.cursorX, session.cursorZ};
    c->set_position(Vec3(static_cast<float>(at.x), top_of(draft, at) + kCursorLift, static_cast<float>(at.z)));
  }
}

void EditorBoardView::mark(std::string_view mesh, Vec3 at, const platform::Colour& colour) {
  GameObject& o = world().create("EditorSlotMark", &object());
  o.set_position(at);
  auto& look = o.add_component<platform::MeshRenderer>();
  look.mesh = std::string(mesh);
  look.cast_shadows = false;
  platform::Material m;
  m.colour = colour;
  look.add_material(std::move(m));
  // Entered here so that the next rebuild removes the mark.
  built_.push_back(o.ref());
}

// Spawns the tile for one record and copies over the record's fields that NextTileManager holds.
// Placement gives the template, turn and floor. When the spawn fails the record is skipped, star
// included, and tiles_ does not count it.
void EditorBoardView::build_record(const tls& record, bool liftsUp) {
  const TileManager::Placement placement = TileManager::PlacementOf(record);
  GameObject* tile =
      world().service<platform::Pool>().spawn(kTilesPool, placement.templateName, record.pos, kNoRotation, &object());
  if (!tile) return;
  built_.push_back(tile->ref());
  ++tiles_;
  auto& info = tile->add_component<NextTileManager>();
  info.type = record.type;
  info.still = record.still;
  info.endPoint = record.endPoint;
  info.liftOn = record.liftOn;
  if (placement.yaw != 0.0f) tile->add_yaw(placement.yaw);
  // A lift that is not still is drawn at the upper height while the level's lifts are up, but
  // keeps its layer; only a tile placed on the second floor changes layer too. The rise is added
  // once even if both hold.
  if (placement.raised || (liftsUp && record.type == TileType::Lift && !record.still)) {
    tile->set_position(tile->position() + Vec3(0.0f, TileManager::kSecondFloorRise, 0.0f));
    if (placement.raised) tile->set_layer(kSecondFloorLayer);
  }
  // The star is made as the tile's child and is not entered in built_ itself.
  if (record.hasStar)
    world().service<platform::Pool>().spawn(kExtraPool, "Star", record.pos + Vec3(0.0f, kStarHeight, 0.0f), kNoRotation,
                                            tile);
}

void EditorBoardView::place_stand_in(platform::ObjRef& stand_in, std::optional<Vec3> at) {
  GameObject* o = stand_in.get();
  if (!o) return;
  o->set_active(at.has_value());
  if (at) o->set_position(*at + Vec3(0.0f, kCharacterRest, 0.0f));
}

void EditorBoardView::rebuild() {
  for (const platform::ObjRef& ref : built_)
    if (GameObject* o = ref.get()) world().destroy(*o);
  // Cleared only after the loop above has used the references to destroy the old objects.
  built_.clear();
  tiles_ = 0;
  const LevelDraft& draft = EditorSession::current().draft();
  const Level& level = draft.level();
  std::optional<Vec3> zada, revu;
  for (const tls& record : level.tiles) {
    // These records get no tile; their cells are covered by the marks further down.
    if (record.type == TileType::Slot) continue;
    build_record(record, level.isLiftOn);
    if (is_start_tile(record.type)) zada = record.pos;
    if (is_end_tile(record.type)) revu = record.pos;
  }
  place_stand_in(zada_, zada);
  place_stand_in(revu_, revu);
  for (const Vec3& p : draft.document().authoring.hintPickups) {
    GameObject& pickup = world().create("HintPickup", &object());
    pickup.set_position(p + Vec3(0.0f, kPickupHeight, 0.0f));
    pickup.add_component<platform::MeshRenderer>().mesh = std::string(kPickupMesh);
    built_.push_back(pickup.ref());
  }
  const EditArea a = draft.area();
  // Both bounds are included: an area from 0 to 4 has five rows.
  for (int z = a.min_z; z <= a.max_z; ++z)
    for (int x = a.min_x; x <= a.max_x; ++x) {
      const CellRecords c = draft.cell(x, z);
      // A mark is drawn only where neither floor has a tile; the cell's hole record then picks the
      // colour.
      if (c.ground >= 0 || c.raised >= 0) continue;
      mark(kFreeSlotMesh, Vec3(static_cast<float>(x), kMarkLift, static_cast<float>(z)),
           c.hole >= 0 ? kHoleColour : kFreeSlotColour);
    }
  // Noted last, so Update leaves the picture alone until the draft or its revision changes.
  shown_ = draft.revision();
  shownDraft_ = &draft;
}

// Projects each slot's top face to the screen and returns the first one that contains the point.
// Second-floor slots are tried before the ground because a raised tile can cover ground slots
// behind it. Slot (2, 3) is tested as the square from x 1.5 to 2.5 and z 2.5 to 3.5 at its top's
// height.
std::optional<Slot> EditorBoardView::slot_at(Vec2 screen) const {
  const platform::Camera* cam = camera();
  if (!cam) return std::nullopt;
  const LevelDraft& draft = EditorSession::current().draft();
  const EditArea a = draft.area();
  for (const bool raised : {true, false}) {
    for (int z = a.min_z; z <= a.max_z; ++z)
      for (int x = a.min_x; x <= a.max_x; ++x) {
        const Slot slot{x, z};
        const float top = top_of(draft, slot);
        if (raised != (top > 0.0f)) continue;
        std::array<Vec2, 4> quad;
        bool seen = true;
        // Listed in order round the edge, as inside requires.
        const std::array<Vec2, 4> corners = {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(0.5f, 0.5f),
                                             Vec2(-0.5f, 0.5f)};
        for (std::size_t i = 0; i < corners.size(); ++i) {
          const auto p = cam->world_to_screen(
              Vec3(static_cast<float>(x) + corners[i].x, top, static_cast<float>(z) + corners[i].y));
          // One corner without a screen position rules the slot out, so the unset entry in quad is
          // never read.
          if (!p) seen = false;
          if (p) quad[i] = *p;
        }
        if (seen && inside(quad, screen)) return slot;
      }
  }
  return std::nullopt;
}

// Gives the centre of the slot's top face, at the same height slot_at tests.
std::optional<Vec2> EditorBoardView::screen_of(Slot slot) const {
  const platform::Camera* cam = camera();
  if (!cam) return std::nullopt;
  const float top = top_of(EditorSession::current().draft(), slot);
  return cam->world_to_screen(Vec3(static_cast<float>(slot.x), top, static_cast<float>(slot.z)));
}

std::vector<Vec3> EditorBoardView::area_points() const {
  const EditArea a = EditorSession::current().draft().area();
  constexpr float kHalf = 0.5f;
  constexpr float kBelow = -0.5f;  // a tile's block reaches this far under its top
  constexpr float kAbove = 1.3f;   // the room over a character on the second floor
  // The eight corners of a box round the whole area. For x from 0 to 4 they lie at -0.5 and 4.5,
  // half a slot past the outer centres.
  std::vector<Vec3> points;
  for (const float x : {static_cast<float>(a.min_x) - kHalf, static_cast<float>(a.max_x) + kHalf})
    for (const float z : {static_cast<float>(a.min_z) - kHalf, static_cast<float>(a.max_z) + kHalf})
      for (const float y : {kBelow, kAbove}) points.emplace_back(x, y, z);
  return points;
}

Vec3 EditorBoardView::area_centre() const {
  const EditArea a = EditorSession::current().draft().area();
  // Halved as a float so that an even number of slots keeps its half: 0 to 5 gives 2.5.
  return Vec3(static_cast<float>(a.min_x + a.max_x) * 0.5f, 0.0f, static_cast<float>(a.min_z + a.max_z) * 0.5f);
}

}  // namespace game::editor
