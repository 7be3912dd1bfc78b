// Edits of the level being edited, and their undo.
#include "game/editor/LevelDraft.h"

#include "game/state/LevelValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game::editor {

namespace {

// Positions are floats, so the slot is the nearest whole number: 2.9999 and 3.0001 both stand at
// slot 3, where a plain cast would put the first at 2.
int slot_x(const tls& t) {
  return static_cast<int>(std::lround(t.pos.x));
}
int slot_z(const tls& t) {
  return static_cast<int>(std::lround(t.pos.z));
}
bool at(const tls& t, int x, int z) {
  return slot_x(t) == x && slot_z(t) == z;
}
bool at(const platform::Vec3& p, int x, int z) {
  return std::lround(p.x) == x && std::lround(p.z) == z;
}
bool second_floor(TileType t) {
  return t == TileType::Empty2nd || t == TileType::Robot;
}
// Decides what counts toward kMaxMovingTiles: a second-floor tile or a lift, unless its still flag
// is set.
bool moving(const tls& t) {
  return !t.still && (second_floor(t.type) || t.type == TileType::Lift);
}
// A tile that stands on either floor: plain, meeting or switch.
bool changes_floor(const tls& t) {
  return t.type == TileType::Empty || t.type == TileType::Empty2nd;
}

std::string slot_text(int x, int z) {
  return fmt::format("({}, {})", x, z);
}

// The indices point into the document passed in and hold only until its lists change. If a file
// has two records of one sort at a slot, the later one is reported.
CellRecords cell_of(const LevelDocument& doc, int x, int z) {
  CellRecords c;
  for (std::size_t i = 0; i < doc.level.tiles.size(); ++i) {
    const tls& t = doc.level.tiles[i];
    if (!at(t, x, z)) continue;
    if (t.type == TileType::Slot) {
      c.hole = static_cast<int>(i);
    } else if (second_floor(t.type)) {
      c.raised = static_cast<int>(i);
    } else {
      // Whatever is neither a hole nor second-floor lands here, so lifts, belts and start tiles
      // all count as ground.
      c.ground = static_cast<int>(i);
    }
  }
  const auto& pickups = doc.authoring.hintPickups;
  for (std::size_t i = 0; i < pickups.size(); ++i)
    if (at(pickups[i], x, z)) c.pickup = static_cast<int>(i);
  return c;
}

// Takes the records of `indices` (any order, -1 skipped) out of the tile list.
void erase_records(Level& level, std::vector<int> indices) {
  // Highest index first, since an erase shifts everything after it: for 2 and 5, taking 5 out
  // first leaves 2 pointing at the right record.
  std::sort(indices.rbegin(), indices.rend());
  for (const int i : indices)
    if (i >= 0) level.tiles.erase(level.tiles.begin() + i);
}

// Zada's or Revu's other start tiles become plain floor with the flags they had.
void clear_other_starts(Level& level, Tool who, int x, int z) {
  for (tls& t : level.tiles) {
    if (at(t, x, z)) continue;
    const bool theirs = who == Tool::Zada ? is_start_tile(t.type) : is_end_tile(t.type);
    // Only the type changes, so the record keeps its star and its place in the list, and indices
    // the caller holds stay good.
    if (theirs) t.type = TileType::Empty;
  }
}

// An inclusive range; the defaults make it empty, which is how reach learns that a level has no
// built tiles.
struct Span {
  int lo = 0;
  int hi = -1;
  bool any() const { return hi >= lo; }
};

// The x and z spans of the built tiles (what the board's size counts).
std::pair<Span, Span> tile_spans(const Level& level) {
  Span sx, sz;
  bool first = true;
  for (const tls& t : level.tiles) {
    if (t.type == TileType::Slot) continue;
    const int x = slot_x(t), z = slot_z(t);
    sx = first ? Span{x, x} : Span{std::min(sx.lo, x), std::max(sx.hi, x)};
    sz = first ? Span{z, z} : Span{std::min(sz.lo, z), std::max(sz.hi, z)};
    first = false;
  }
  return {sx, sz};
}

// The reach along one axis: the span with the margin, no wider than the largest board allows
// around the tiles there are.
std::pair<int, int> reach(const Span& s, int margin, int fresh_side) {
  if (!s.any()) return {0, fresh_side - 1};
  // Each end is measured from the opposite end of the tiles, so a single new tile at either edge
  // still spans at most kMaxLevelSide. For tiles from 3 to 5 and a margin of 2 the reach is 1 to 7
  // when the limit does not cut it. Tiles already wider than the limit get a reach narrower than
  // themselves.
  const int lo = std::max(s.lo - margin, s.hi - (kMaxLevelSide - 1));
  const int hi = std::min(s.hi + margin, s.lo + (kMaxLevelSide - 1));
  return {lo, hi};
}

}  // namespace

std::string player_level_name(std::string_view title, std::string_view scene) {
  return std::string(scene) + "-" + std::string(title);
}

LevelDocument new_level_document() {
  // Two rows of floor: Zada and Revu a row apart, each a step from a meeting tile; a swipe right
  // brings both there. A start to change, not a puzzle.
  LevelDocument doc;
  doc.level.name = player_level_name("new", kPlayerLevelScenes.front());
  const auto put = [&doc](const TileKind& kind, int x, int z) { doc.level.tiles.push_back(*record_of(kind, x, z)); };
  // Eight records in file order: the row at z 3 with Zada's start at x 1, then the row at z 2 with
  // Revu's.
  for (int z = 3; z >= 2; --z)
    for (int x = 1; x <= 4; ++x) {
      if (x == 1) {
        put({z == 3 ? Tool::Zada : Tool::Revu, MoveDir::Right}, x, z);
      } else if (x == 2) {
        put({Tool::Meeting}, x, z);
      } else {
        put({Tool::Ground}, x, z);
      }
    }
  return doc;
}

LevelDraft::LevelDraft() : LevelDraft(new_level_document()) {}

LevelDraft::LevelDraft(LevelDocument document) : doc_(std::move(document)) {}

CellRecords LevelDraft::cell(int x, int z) const {
  return cell_of(doc_, x, z);
}

// Worked out afresh from the tiles on each call, so the area grows as tiles are placed near its
// edge and shrinks as outer ones are removed. Holes do not widen it.
EditArea LevelDraft::area() const {
  const auto [sx, sz] = tile_spans(doc_.level);
  const auto [x0, x1] = reach(sx, kAreaMargin, kNewLevelSide);
  const auto [z0, z1] = reach(sz, kAreaMargin, kNewLevelSide);
  return {x0, x1, z0, z1};
}

// Must run while doc_ still holds the old level, as it copies it. Redo is dropped first, even
// inside a stroke that has its copy already, because the redone levels no longer follow from this
// one.
void LevelDraft::before_change() {
  redo_.clear();
  if (in_stroke_ && stroke_saved_) return;
  undo_.push_back(doc_);
  if (undo_.size() > kUndoDepth) undo_.erase(undo_.begin());
  // Outside a stroke this stays false, so every change gets its own undo step; inside one, the
  // first change sets it and the later ones share that step.
  stroke_saved_ = in_stroke_;
}

// Compares with doc_, so it has to come before the swap in commit. A file read with three tiles
// over the limit can still have tiles replaced or removed, but not added.
EditResult LevelDraft::check_limits(const LevelDocument& changed) const {
  const Level& level = changed.level;
  // A level read as it was written may be beyond a limit already: only an edit that adds to it is
  // refused.
  if (level.tiles.size() > static_cast<std::size_t>(kMaxLevelRecords) && level.tiles.size() > doc_.level.tiles.size())
    return EditResult::refused(fmt::format("a level holds at most {} tiles", kMaxLevelRecords));
  const auto count = std::count_if(level.tiles.begin(), level.tiles.end(), moving);
  if (count > kMaxMovingTiles && count > std::count_if(doc_.level.tiles.begin(), doc_.level.tiles.end(), moving))
    return EditResult::refused(fmt::format("a level holds at most {} loose tiles and lifts", kMaxMovingTiles));
  return EditResult::done();
}

// The edits build a changed copy and hand it over here, so a refusal leaves the level, its history
// and the revision untouched. An edit without effect is refused before it can cost an undo step or
// clear redo.
EditResult LevelDraft::commit(LevelDocument changed) {
  if (changed == doc_) return EditResult::refused("nothing changes");
  if (EditResult limits = check_limits(changed); !limits.changed) return limits;
  before_change();
  doc_ = std::move(changed);
  ++revision_;
  return EditResult::done();
}

EditResult LevelDraft::place(const TileKind& kind, int x, int z) {
  if (kind.tool == Tool::Erase) return remove(x, z);
  if (!area().contains(x, z))
    return EditResult::refused("slot " + slot_text(x, z) + " is beyond the largest board a level may have");
  LevelDocument next = doc_;
  const CellRecords c = cell_of(next, x, z);
  Level& level = next.level;
  if (kind.tool == Tool::Star) {
    if (c.top() < 0) return EditResult::refused("a star needs a tile to stand on");
    // A star that is there already makes no difference to the copy, and commit then answers that
    // nothing changes.
    level.tiles[static_cast<std::size_t>(c.top())].hasStar = true;
    return commit(std::move(next));
  }
  if (kind.tool == Tool::Hint) {
    if (c.top() < 0)
      return EditResult::refused("a hint pick-up floats over a tile: there is none at " + slot_text(x, z));
    if (c.pickup >= 0) return EditResult::refused("nothing changes");
    next.authoring.hintPickups.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
    return commit(std::move(next));
  }
  // Erase, Star and Hint have returned by now, so the kind left is one that has a tile record of
  // its own.
  tls record = *record_of(kind, x, z);
  if (kind.tool == Tool::Hole) {
    if (c.hole >= 0 && c.ground < 0 && c.raised < 0) return EditResult::refused("nothing changes");
    // A pick-up needs a tile under it, so it goes with the tiles the hole replaces.
    if (c.pickup >= 0) next.authoring.hintPickups.erase(next.authoring.hintPickups.begin() + c.pickup);
    erase_records(level, {c.ground, c.raised, c.hole});
    level.tiles.push_back(record);
    return commit(std::move(next));
  }
  // Only the tile on the same floor is replaced; one on the other floor stays.
  const int held = is_raised(kind) ? c.raised : c.ground;
  if (held >= 0) {
    tls& old = level.tiles[static_cast<std::size_t>(held)];
    record.hasStar = old.hasStar;
    // Written over in place to keep the list order. Apart from the star carried over above, all
    // flags come from the new kind.
    old = record;
  } else {
    level.tiles.push_back(record);
  }
  if (kind.tool == Tool::Zada || kind.tool == Tool::Revu) clear_other_starts(level, kind.tool, x, z);
  // Comes last because it shifts indices. The steps before it only overwrite records or append at
  // the end, so c.hole is still right here.
  erase_records(level, {c.hole});
  return commit(std::move(next));
}

EditResult LevelDraft::remove(int x, int z) {
  LevelDocument next = doc_;
  const CellRecords c = cell_of(next, x, z);
  if (c.empty()) return EditResult::refused("nothing to take away at " + slot_text(x, z));
  auto& tiles = next.level.tiles;
  // Matches by slot instead of using the indices in c, so duplicate records at the slot go as
  // well.
  tiles.erase(std::remove_if(tiles.begin(), tiles.end(), [x, z](const tls& t) { return at(t, x, z); }), tiles.end());
  auto& pickups = next.authoring.hintPickups;
  pickups.erase(std::remove_if(pickups.begin(), pickups.end(), [x, z](const platform::Vec3& p) { return at(p, x, z); }),
                pickups.end());
  return commit(std::move(next));
}

// Looks at the ground floor only, so a belt under a second-floor tile can be turned too.
EditResult LevelDraft::rotate(int x, int z) {
  LevelDocument next = doc_;
  const CellRecords c = cell_of(next, x, z);
  if (c.ground < 0 || !tool_info(kind_of(next.level.tiles[static_cast<std::size_t>(c.ground)]).tool).directional)
    return EditResult::refused("only a conveyor or a start tile turns; there is none at " + slot_text(x, z));
  tls& t = next.level.tiles[static_cast<std::size_t>(c.ground)];
  TileKind kind = kind_of(t);
  kind.dir = turned_clockwise(kind.dir);
  // Only the type is taken from the turned kind; the star and the other flags of the record stay.
  t.type = record_of(kind, x, z)->type;
  return commit(std::move(next));
}

// Works both ways: a lone raised tile comes down, a lone ground tile goes up. With both floors
// taken neither branch applies and the edit is refused. Only the type changes, so the star goes
// along.
EditResult LevelDraft::raise(int x, int z) {
  LevelDocument next = doc_;
  const CellRecords c = cell_of(next, x, z);
  auto& tiles = next.level.tiles;
  if (c.raised >= 0 && c.ground < 0 && changes_floor(tiles[static_cast<std::size_t>(c.raised)])) {
    tiles[static_cast<std::size_t>(c.raised)].type = TileType::Empty;
  } else if (c.ground >= 0 && c.raised < 0 && changes_floor(tiles[static_cast<std::size_t>(c.ground)])) {
    tiles[static_cast<std::size_t>(c.ground)].type = TileType::Empty2nd;
  } else {
    return EditResult::refused("only a plain, meeting or switch tile changes floor, and only to a free one");
  }
  return commit(std::move(next));
}

EditResult LevelDraft::set_name(std::string name) {
  LevelDocument next = doc_;
  next.level.name = std::move(name);
  return commit(std::move(next));
}

EditResult LevelDraft::set_environment(EnvType environment) {
  LevelDocument next = doc_;
  next.level.environment = environment;
  return commit(std::move(next));
}

// The target always follows the moves: five moves store five hints and a target of 5, and an empty
// list clears the hints and sets it to 0.
EditResult LevelDraft::set_solution(const std::vector<MoveDir>& moves) {
  LevelDocument next = doc_;
  next.level.hints.clear();
  for (const MoveDir d : moves) next.level.hints.push_back(hint{d});
  next.level.targetMoves = static_cast<std::int32_t>(moves.size());
  return commit(std::move(next));
}

void LevelDraft::begin_stroke() {
  in_stroke_ = true;
  stroke_saved_ = false;
}

void LevelDraft::end_stroke() {
  in_stroke_ = false;
  stroke_saved_ = false;
}

// Swaps whole documents without commit, which would clear the redo list this fills. The revision
// still goes up, not back, so an answer proved for an earlier revision cannot pass for this state.
bool LevelDraft::undo() {
  if (undo_.empty()) return false;
  redo_.push_back(std::move(doc_));
  doc_ = std::move(undo_.back());
  undo_.pop_back();
  ++revision_;
  return true;
}

bool LevelDraft::redo() {
  if (redo_.empty()) return false;
  undo_.push_back(std::move(doc_));
  doc_ = std::move(redo_.back());
  redo_.pop_back();
  ++revision_;
  return true;
}

}  // namespace game::editor
