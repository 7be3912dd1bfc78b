// EditorBoardView: the level being edited as the game shows a board: every tile from the board's own
// templates, turned and raised as the board builds them, with its stars, hint pick-ups and both
// characters on their start tiles; a mark on every free slot the edits can reach, and the keys'
// cursor. It is built again whenever the level changes, and it answers which slot lies under a
// point of the screen.
#pragma once

#include "game/editor/LevelDraft.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Colour.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class Camera;
}

namespace game::editor {

// Meshes of the editor's own marks (the window registers them).
inline constexpr std::string_view kFreeSlotMesh = "EditorFreeSlot";
inline constexpr std::string_view kCursorMesh = "EditorCursor";
// The stand-ins' names: the window gives them the characters' looks.
inline constexpr std::string_view kZadaStandIn = "ZadaStandIn";
inline constexpr std::string_view kRevuStandIn = "RevuStandIn";

struct Slot {
  int x = 0;
  int z = 0;
  bool operator==(const Slot&) const = default;
};

class EditorBoardView : public platform::Component {
 public:
  static constexpr float kSecondFloorTop = 0.5f;  // where a raised tile's top is
  static constexpr float kMarkLift = 0.01f;       // marks float this much over what they mark
  static constexpr float kCursorLift = 0.05f;     // the cursor frame, over the tile it frames
  static constexpr float kStarHeight = 0.35f;
  static constexpr float kPickupHeight = 0.4f;
  static constexpr float kCharacterRest = 0.1f;

  void Awake() override;
  // Builds again when the level's revision changed; moves the cursor.
  void Update() override;
  void rebuild();

  // The slot whose top lies under `screen` (pixels, origin bottom-left) within the edit area;
  // second-floor tops are found before the ground behind them.
  std::optional<Slot> slot_at(platform::Vec2 screen) const;
  // Where the top of a slot's centre is on the screen, for a finger to touch it.
  std::optional<platform::Vec2> screen_of(Slot slot) const;
  // The corners of the area the edits reach, floor to the room over a character: what the view frames.
  std::vector<platform::Vec3> area_points() const;
  // The middle of the edit area on the ground: the point the camera looks at.
  platform::Vec3 area_centre() const;

  // Tiles and marks as built, for read-outs.
  std::size_t built_tiles() const { return tiles_; }
  platform::GameObject* cursor() const { return cursor_.get(); }

 private:
  const platform::Camera* camera() const;
  float top_of(const LevelDraft& draft, Slot slot) const;
  void build_record(const tls& record, bool liftsUp);
  void place_stand_in(platform::ObjRef& stand_in, std::optional<platform::Vec3> at);
  void mark(std::string_view mesh, platform::Vec3 at, const platform::Colour& colour);

  std::optional<std::uint64_t> shown_;
  const LevelDraft* shownDraft_ = nullptr;
  std::vector<platform::ObjRef> built_;
  std::size_t tiles_ = 0;
  platform::ObjRef cursor_;
  platform::ObjRef zada_;
  platform::ObjRef revu_;
};

}  // namespace game::editor
