// The editor's palette: every kind of tile a level file holds, by the names the editor, its keys and
// the simulator's tokens use ("ground", "conveyor-left", "meeting-raised", "lift-still"), and the
// records each one becomes.
#pragma once

#include "game/state/Enums.h"
#include "game/state/Records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::editor {

// One entry of the palette. The order is the palette's: number keys 1 to 9 and 0 pick the first
// ten, and [ ] step through all of them.
enum class Tool : std::uint8_t {
  Ground,     // plain floor (Empty)
  Raised,     // a loose tile on the second floor (Empty2nd): pushed one slot by a character
  Still,      // a fixed tile on the second floor (Empty2nd, still): stops a character
  Robot,      // a loose Robot tile on the second floor
  Conveyor,   // the belt conveyor (Banda...)
  Conveyor2,  // the second belt look (BandaDos...)
  Conveyor3,  // the rollers (BandaEmpty...)
  Lift,       // rides up and down with the switch
  Switch,     // the lift switch
  Meeting,    // a meeting tile
  Zada,       // Zada's start tile
  Revu,       // Revu's start tile
  Star,       // a star on the tile there
  Hint,       // a hint pick-up over the tile there
  Hole,       // an empty place of the grid (a Slot record: no tile)
  Erase,      // takes everything at the cell away
};
inline constexpr std::size_t kToolCount = 16;

struct ToolInfo {
  Tool tool;
  std::string_view name;  // as kinds spell it
  bool directional;       // conveyors and start tiles face one of the four board directions
  bool either_floor;      // stands on the ground or on the second floor (switch, meeting)
};

inline constexpr std::array<ToolInfo, kToolCount> kTools = {{
    {Tool::Ground, "ground", false, false},
    {Tool::Raised, "raised", false, false},
    {Tool::Still, "still", false, false},
    {Tool::Robot, "robot", false, false},
    {Tool::Conveyor, "conveyor", true, false},
    {Tool::Conveyor2, "conveyor2", true, false},
    {Tool::Conveyor3, "conveyor3", true, false},
    {Tool::Lift, "lift", false, false},
    {Tool::Switch, "switch", false, true},
    {Tool::Meeting, "meeting", false, true},
    {Tool::Zada, "zada", true, false},
    {Tool::Revu, "revu", true, false},
    {Tool::Star, "star", false, false},
    {Tool::Hint, "hint", false, false},
    {Tool::Hole, "hole", false, false},
    {Tool::Erase, "erase", false, false},
}};

const ToolInfo& tool_info(Tool tool);

// A kind as it is placed: the tool, where it faces, its floor, and whether a character can push
// (or the switch lift) it.
struct TileKind {
  Tool tool = Tool::Ground;
  MoveDir dir = MoveDir::Left;  // directional tools only
  bool raised = false;          // either-floor tools only; the second-floor tools are raised anyway
  bool still = false;

  bool operator==(const TileKind&) const = default;
};

// The kind's name: the tool, then "-up|down|left|right" for a directional one, "-raised" for a
// switch or meeting tile on the second floor, "-still" for a fixed one ("conveyor-left",
// "meeting-raised-still"). A fixed raised tile is "still".
std::string kind_name(const TileKind& kind);

// Reads a kind name. A directional tool without a direction faces left; parts come in the order
// above, each once, and only where the tool has them. Nothing, with `error` set, otherwise.
std::optional<TileKind> parse_kind(std::string_view text, std::string* error = nullptr);

// The tool stands on the second floor.
bool is_raised(const TileKind& kind);
// The tool makes a tile record (every tool but Star, Hint and Erase).
bool makes_record(Tool tool);

// The record a kind makes at slot (x, z); nothing for Star, Hint and Erase.
std::optional<tls> record_of(const TileKind& kind, int x, int z);
// The kind of a record, as the palette would place it (flags it cannot show are left out).
TileKind kind_of(const tls& record);

// The direction after `dir` turning clockwise as seen from above: Up, Right, Down, Left.
MoveDir turned_clockwise(MoveDir dir);

}  // namespace game::editor
