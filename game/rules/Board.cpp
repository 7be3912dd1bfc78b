// Building the rules' board from a level record that keeps the rules, and what a resting
// character sees ahead from each slot.
#include "game/rules/Board.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace game::rules {
namespace {

// The records of a level that keeps the rules (level_problem): whole slots, one start, one end.
void read_records(const Level& level, Board& board) {
  board.tiles.resize(level.tiles.size());
  for (std::size_t i = 0; i < level.tiles.size(); ++i) {
    const tls& rec = level.tiles[i];
    TileInfo& t = board.tiles[i];
    t.type = rec.type;
    t.builds = rec.type != TileType::Slot;
    t.x = static_cast<int>(std::round(rec.pos.x));
    t.z = static_cast<int>(std::round(rec.pos.z));
    if (!t.builds) continue;
    t.still = rec.still;
    t.endPoint = rec.endPoint;
    t.liftOn = rec.liftOn;
    t.secondFloor = rec.type == TileType::Empty2nd || rec.type == TileType::Robot;
    t.isLift = rec.type == TileType::Lift;
    t.conveyor = conveyor_direction(rec.type);
    if (is_start_tile(rec.type)) board.zada_record = static_cast<int>(i);
    if (is_end_tile(rec.type)) board.revu_record = static_cast<int>(i);
  }
}

// Lays the tiles on the grid; the rules (one tile per slot and floor, the board's size, the
// number of moving tiles) are kept, so every tile finds its cell.
void lay_out(Board& board) {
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
  board.min_x = lo_x - kBoardMargin;
  board.min_z = lo_z - kBoardMargin;
  board.width = hi_x - lo_x + 1 + 2 * kBoardMargin;
  board.depth = hi_z - lo_z + 1 + 2 * kBoardMargin;
  board.ground.assign(static_cast<std::size_t>(board.cell_count()), -1);
  board.raised.assign(static_cast<std::size_t>(board.cell_count()), -1);
  for (std::size_t i = 0; i < board.tiles.size(); ++i) {
    TileInfo& t = board.tiles[i];
    if (!t.builds) continue;
    const auto c = static_cast<std::size_t>(board.cell(t.x, t.z));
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
  if (const std::optional<LevelProblem> problem = level_problem(level)) {
    if (error) *error = {problem->path, problem->reason};
    return std::nullopt;
  }
  Board board;
  board.isLiftOn = level.isLiftOn;
  read_records(level, board);
  lay_out(board);
  look_ahead(board);
  return board;
}

}  // namespace game::rules
