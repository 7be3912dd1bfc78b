// The palette's kinds, their names and their records.
#include "game/editor/TileKinds.h"

#include <vector>

namespace game::editor {

namespace {

// Translates a tile kind between its three forms: the dashed name, the TileKind value and the tls
// record of a level. parse_kind splits a name, matches its first part against kTools and lets
// read_parts take the rest; kind_name writes the parts in that same order. record_of and kind_of
// go between kinds and records, sharing kFamilies for the tiles that face a direction. The tables
// are constant and no state is kept between calls.
constexpr std::string_view kRaisedPart = "raised";
constexpr std::string_view kStillPart = "still";

// The tile types of a directional family, by MoveDir (Left, Right, Up, Down).
struct Family {
  // record_of uses the direction's value as the index into types and kind_of casts the index back,
  // so each row must follow the enum's order, and a directional kind must carry one of the four
  // directions.
  Tool tool;
  std::array<TileType, 4> types;
};
constexpr std::array<Family, 5> kFamilies = {{
    {Tool::Conveyor, {TileType::BandaLeft, TileType::BandaRight, TileType::BandaUp, TileType::BandaDown}},
    {Tool::Conveyor2, {TileType::BandaDosLeft, TileType::BandaDosRight, TileType::BandaDosUp, TileType::BandaDosDown}},
    {Tool::Conveyor3,
     {TileType::BandaEmptyLeft, TileType::BandaEmptyRight, TileType::BandaEmptyUp, TileType::BandaEmptyDown}},
    {Tool::Zada, {TileType::StartLeft, TileType::StartRight, TileType::StartUp, TileType::StartDown}},
    {Tool::Revu, {TileType::EndLeft, TileType::EndRight, TileType::EndUp, TileType::EndDown}},
}};

std::string lower(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The enum's name is lowered but the part is not, so the part must already be in lower case.
// MoveDir::None is left out of the list and so cannot be named.
std::optional<MoveDir> direction_named(std::string_view part) {
  for (const MoveDir d : {MoveDir::Left, MoveDir::Right, MoveDir::Up, MoveDir::Down})
    if (lower(enum_name(d)) == part) return d;
  return std::nullopt;
}

// Gives at least one part, even for empty text, which is why parse_kind may call front()
// unchecked. "lift-" gives "lift" and an empty part, which read_parts then refuses. The parts are
// views into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = text.find('-', start);
    parts.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
    if (dash == std::string_view::npos) return parts;
    start = dash + 1;
  }
}

// Returns false so that a caller can fail and return in one statement; a caller that wants no
// message passes null.
bool fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// Reads the parts after the tool's name into `kind`.
bool read_parts(const std::vector<std::string_view>& parts, const ToolInfo& info, TileKind& kind, std::string* error) {
  // Part 0 is the tool's name, already matched. The index moves on when a part is taken, which
  // fixes the order: in "meeting-still-raised" the "still" is taken third, "raised" is left over
  // and the name is refused.
  std::size_t i = 1;
  if (info.directional && i < parts.size()) {
    // A part that is no direction is left for the checks below, so "conveyor-still" keeps the
    // default direction, left, and is fixed.
    if (const auto dir = direction_named(parts[i])) {
      kind.dir = *dir;
      ++i;
    }
  }
  if (info.either_floor && i < parts.size() && parts[i] == kRaisedPart) {
    kind.raised = true;
    ++i;
  }
  // A hole cannot be fixed, and "still" already is, so "hole-still" and "still-still" end in the
  // error below.
  if (makes_record(info.tool) && info.tool != Tool::Hole && info.tool != Tool::Still && i < parts.size() &&
      parts[i] == kStillPart) {
    kind.still = true;
    ++i;
  }
  if (i < parts.size())
    return fail(error, "\"" + std::string(parts[i]) + "\" does not go with \"" + std::string(info.name) + "\"");
  return true;
}

}  // namespace

const ToolInfo& tool_info(Tool tool) {
  // Indexes by the enum's value: the rows of kTools must stay in the order of Tool.
  return kTools[static_cast<std::size_t>(tool)];
}

bool makes_record(Tool tool) {
  return tool != Tool::Star && tool != Tool::Hint && tool != Tool::Erase;
}

// The raised flag counts for the switch and the meeting tile alone; the other tools have their
// floor built in, whatever the flag says.
bool is_raised(const TileKind& kind) {
  switch (kind.tool) {
    case Tool::Raised:
    case Tool::Still:
    case Tool::Robot:
      return true;
    case Tool::Switch:
    case Tool::Meeting:
      return kind.raised;
    default:
      return false;
  }
}

std::string kind_name(const TileKind& kind) {
  const ToolInfo& info = tool_info(kind.tool);
  // The same folding as in parse_kind: a fixed raised tile has one name, "still", not
  // "raised-still".
  if (kind.tool == Tool::Raised && kind.still) return std::string(tool_info(Tool::Still).name);
  std::string name(info.name);
  if (info.directional) name += "-" + lower(enum_name(kind.dir));
  if (info.either_floor && kind.raised) name += "-" + std::string(kRaisedPart);
  // Leaves the suffix out wherever read_parts would refuse it, even if the flag happens to be set.
  if (kind.still && kind.tool != Tool::Still && makes_record(kind.tool) && kind.tool != Tool::Hole)
    name += "-" + std::string(kStillPart);
  return name;
}

std::optional<TileKind> parse_kind(std::string_view text, std::string* error) {
  const std::vector<std::string_view> parts = split(text);
  for (const ToolInfo& info : kTools) {
    // The whole first part is compared, so "conveyor2" does not match the "conveyor" row.
    if (parts.front() != info.name) continue;
    TileKind kind{info.tool};
    // The flag goes with the tool, so "still" and "raised-still" give kinds that compare equal.
    if (info.tool == Tool::Still) kind.still = true;
    if (!read_parts(parts, info, kind, error)) return std::nullopt;
    // "raised-still" and "still" are the same tile.
    if (kind.tool == Tool::Raised && kind.still) kind.tool = Tool::Still;
    return kind;
  }
  std::string known;
  for (const ToolInfo& info : kTools) known += (known.empty() ? "" : ", ") + std::string(info.name);
  fail(error, "unknown kind \"" + std::string(parts.front()) + "\" (the kinds are " + known + ")");
  return std::nullopt;
}

std::optional<tls> record_of(const TileKind& kind, int x, int z) {
  if (!makes_record(kind.tool)) return std::nullopt;
  tls t;
  // The height is 0 for second-floor tiles too: the floor is told by the record's type, not by its
  // position.
  t.pos = platform::Vec3(static_cast<float>(x), 0.0f, static_cast<float>(z));
  t.still = kind.still;
  const TileType floor = is_raised(kind) ? TileType::Empty2nd : TileType::Empty;
  switch (kind.tool) {
    case Tool::Ground:
    case Tool::Raised:
      t.type = floor;
      break;
    case Tool::Still:
      t.type = TileType::Empty2nd;
      // Set whatever the kind's flag says, since a TileKind made from the tool alone has still =
      // false.
      t.still = true;
      break;
    case Tool::Robot:
      t.type = TileType::Robot;
      break;
    case Tool::Lift:
      t.type = TileType::Lift;
      break;
    case Tool::Switch:
      t.type = floor;
      // A switch has no type of its own: it is a floor tile with this flag, as a meeting tile is
      // one with endPoint. kind_of tells them apart by the flags.
      t.liftOn = true;
      break;
    case Tool::Meeting:
      t.type = floor;
      t.endPoint = true;
      break;
    case Tool::Hole:
      t.type = TileType::Slot;
      t.still = false;
      break;
    // The directional tools end here; Star, Hint and Erase have already returned above.
    default:
      for (const Family& f : kFamilies)
        if (f.tool == kind.tool) t.type = f.types[static_cast<std::size_t>(kind.dir)];
      break;
  }
  return t;
}

// The type decides first and the flags after it, so a conveyor record with liftOn set still reads
// as a conveyor.
TileKind kind_of(const tls& record) {
  for (const Family& f : kFamilies)
    for (std::size_t d = 0; d < f.types.size(); ++d)
      if (f.types[d] == record.type) return {f.tool, static_cast<MoveDir>(d), false, record.still};
  const bool raised = record.type == TileType::Empty2nd;
  switch (record.type) {
    case TileType::Lift:
      return {Tool::Lift, MoveDir::Left, false, record.still};
    case TileType::Robot:
      return {Tool::Robot, MoveDir::Left, false, record.still};
    case TileType::Slot:
      return {Tool::Hole};
    default:
      break;
  }
  // The order matters for a record with both flags: it reads as a switch. The floor goes into
  // raised here, while a plain second-floor tile shows it by its tool.
  if (record.liftOn) return {Tool::Switch, MoveDir::Left, raised, record.still};
  if (record.endPoint) return {Tool::Meeting, MoveDir::Left, raised, record.still};
  if (raised) return {record.still ? Tool::Still : Tool::Raised, MoveDir::Left, false, record.still};
  // Types not matched above also end here and read as ground.
  return {Tool::Ground, MoveDir::Left, false, record.still};
}

// Four turns lead back to the start; None stays None.
MoveDir turned_clockwise(MoveDir dir) {
  switch (dir) {
    case MoveDir::Up:
      return MoveDir::Right;
    case MoveDir::Right:
      return MoveDir::Down;
    case MoveDir::Down:
      return MoveDir::Left;
    case MoveDir::Left:
      return MoveDir::Up;
    case MoveDir::None:
      break;
  }
  return MoveDir::None;
}

}  // namespace game::editor
