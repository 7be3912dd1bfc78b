// Building the rules model's board from a level record, and the checks that keep it playable.
#include "game/rules/Board.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game::rules {
namespace {

// A record coordinate counts as a whole slot when it is this close to one.
constexpr float kWholeSlotTolerance = 1e-4f;

bool is_start(TileType t) {
  return t == TileType::StartLeft || t == TileType::StartRight || t == TileType::StartUp || t == TileType::StartDown;
}
bool is_end(TileType t) {
  return t == TileType::EndLeft || t == TileType::EndRight || t == TileType::EndUp || t == TileType::EndDown;
}

bool fail(BoardError* error, std::string path, std::string reason) {
  if (error) *error = {std::move(path), std::move(reason)};
  return false;
}

std::string tile_path(std::size_t index, std::string_view field = {}) {
  std::string path = "/tiles/" + std::to_string(index);
  if (!field.empty()) path += "/" + std::string(field);
  return path;
}

bool whole(float v, int& out) {
  const float r = std::round(v);
  if (!(std::fabs(v - r) <= kWholeSlotTolerance) || std::fabs(r) > 1000.0f) return false;
  out = static_cast<int>(r);
  return true;
}

bool read_records(const Level& level, Board& board, BoardError* error) {
  if (level.tiles.size() > static_cast<std::size_t>(kMaxRecords))
    return fail(error, "/tiles", "more than " + std::to_string(kMaxRecords) + " records");
  board.tiles.resize(level.tiles.size());
  for (std::size_t i = 0; i < level.tiles.size(); ++i) {
    const tls& rec = level.tiles[i];
    TileInfo& t = board.tiles[i];
    t.type = rec.type;
    t.builds = rec.type != TileType::Slot;
    if (!whole(rec.pos.x, t.x) || !whole(rec.pos.z, t.z))
      return fail(error, tile_path(i, "pos"), "x and z must be whole slots");
    if (!t.builds) continue;
    if (rec.pos.y != 0.0f)
      return fail(error, tile_path(i, "pos"), "height must be 0 (the board raises second-floor tiles by itself)");
    t.still = rec.still;
    t.endPoint = rec.endPoint;
    t.liftOn = rec.liftOn;
    t.secondFloor = rec.type == TileType::Empty2nd || rec.type == TileType::Robot;
    t.isLift = rec.type == TileType::Lift;
    t.conveyor = conveyor_direction(rec.type);
    if (t.isLift && (t.liftOn || t.endPoint))
      return fail(error, tile_path(i, t.liftOn ? "liftOn" : "endPoint"), "a lift cannot be a switch or a meeting tile");
    if (is_start(rec.type)) {
      if (board.zada_record >= 0) return fail(error, tile_path(i, "type"), "a second start tile (one Zada only)");
      board.zada_record = static_cast<int>(i);
    }
    if (is_end(rec.type)) {
      if (board.revu_record >= 0) return fail(error, tile_path(i, "type"), "a second end tile (one Revu only)");
      board.revu_record = static_cast<int>(i);
    }
  }
  if (board.zada_record < 0) return fail(error, "/tiles", "no start tile (Zada's)");
  if (board.revu_record < 0) return fail(error, "/tiles", "no end tile (Revu's)");
  return true;
}

bool lay_out(Board& board, BoardError* error) {
  int lo_x = 0, hi_x = 0, lo_z = 0, hi_z = 0;
  bool first = true;
  for (const TileInfo& t : board.tiles) {
    if (!t.builds) continue;
    lo_x = first ? t.x : std::min(lo_x, t.x);
    hi_x = first ? t.x : std::max(hi_x, t.x);
    lo_z = first ? t.z : std::min(lo_z, t.z);
    hi_z = first ? t.z : std::max(hi_z, t.z);
    first = false;
  }
  if (hi_x - lo_x + 1 > kMaxBoardSide || hi_z - lo_z + 1 > kMaxBoardSide)
    return fail(error, "/tiles", "the board spans more than " + std::to_string(kMaxBoardSide) + " slots a side");
  board.min_x = lo_x - kBoardMargin;
  board.min_z = lo_z - kBoardMargin;
  board.width = hi_x - lo_x + 1 + 2 * kBoardMargin;
  board.depth = hi_z - lo_z + 1 + 2 * kBoardMargin;
  board.ground.assign(static_cast<std::size_t>(board.cell_count()), -1);
  board.raised.assign(static_cast<std::size_t>(board.cell_count()), -1);
  std::vector<std::int16_t> ground_any(board.ground.size(), -1), raised_any(board.raised.size(), -1);
  for (std::size_t i = 0; i < board.tiles.size(); ++i) {
    TileInfo& t = board.tiles[i];
    if (!t.builds) continue;
    const auto c = static_cast<std::size_t>(board.cell(t.x, t.z));
    auto& taken = t.secondFloor ? raised_any : ground_any;
    if (taken[c] >= 0)
      return fail(error, tile_path(i, "pos"),
                  "slot already holds record " + std::to_string(taken[c]) + " on the same floor");
    taken[c] = static_cast<std::int16_t>(i);
    const bool loose = t.secondFloor && !t.still;
    const bool lift = t.isLift && !t.still;
    if (!loose && !lift) {
      (t.secondFloor ? board.raised : board.ground)[c] = static_cast<std::int16_t>(i);
      continue;
    }
    if (lift) continue;  // lifts are numbered after every loose tile, below
    t.dynamic = static_cast<int>(board.dynamic.size());
    board.dynamic.push_back({static_cast<int>(i), false});
  }
  board.loose_count = static_cast<int>(board.dynamic.size());
  for (std::size_t i = 0; i < board.tiles.size(); ++i) {
    TileInfo& t = board.tiles[i];
    if (!t.builds || !t.isLift || t.still) continue;
    t.dynamic = static_cast<int>(board.dynamic.size());
    board.dynamic.push_back({static_cast<int>(i), true});
  }
  if (board.dynamic.size() > static_cast<std::size_t>(kMaxDynamic))
    return fail(error, "/tiles", "more than " + std::to_string(kMaxDynamic) + " loose tiles and lifts");
  return true;
}

// What a resting ground-floor character sees ahead of every slot, for the looks ahead.
void look_ahead(Board& board) {
  constexpr int kReach = 2;  // from a slot's centre the look ahead (1.75) reaches the near faces of two slots
  constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};  // Left, Right, Up, Down
  board.ahead.assign(static_cast<std::size_t>(board.cell_count()) * 4, FixedAhead{});
  for (int cell = 0; cell < board.cell_count(); ++cell) {
    for (int d = 0; d < 4; ++d) {
      FixedAhead& seen = board.ahead[static_cast<std::size_t>(cell) * 4 + static_cast<std::size_t>(d)];
      for (int k = 1; k <= kReach; ++k) {
        const int next = board.cell(board.cell_x(cell) + k * kStep[d][0], board.cell_z(cell) + k * kStep[d][1]);
        if (next < 0) break;
        const std::int16_t r = board.raised[static_cast<std::size_t>(next)];
        if (r < 0) continue;
        if (seen.count++ == 0) {
          seen.slots = static_cast<std::uint8_t>(k);
          seen.record = r;
        }
      }
    }
  }
}

}  // namespace

std::optional<Board> build_board(const Level& level, BoardError* error) {
  Board board;
  board.isLiftOn = level.isLiftOn;
  if (!read_records(level, board, error) || !lay_out(board, error)) return std::nullopt;
  look_ahead(board);
  return board;
}

}  // namespace game::rules
