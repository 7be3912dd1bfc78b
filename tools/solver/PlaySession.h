// A play session on the rules model with the game's history: swipes, undo and the in-place reset,
// keeping the undo lists, the characters' lastTiles and their per-move positions as the game does.
#pragma once

#include "tools/solver/Board.h"
#include "tools/solver/RulesModel.h"
#include "tools/solver/World.h"

#include <array>
#include <cstdint>
#include <vector>

namespace game::solver {

class PlaySession {
 public:
  // The board must outlive the session.
  explicit PlaySession(const Board& board);

  // A swipe as ScreenGesture takes it once the board has settled.
  SwipeOutcome swipe(MoveDir dir);
  // TileManager.Undo: takes back the whole last counted move (every tile and lift-switch record
  // of its number, latest first; lifts carrying nobody; positions from the move records; onWinPos
  // from the tile under each character). Ignored (false) while the game is over or a character
  // falls, and with no counted move.
  bool undo();
  // TileManager.ResetTile: the level's start, with empty undo history.
  void reset();
  // Clears GameAA.isGameOver, as taking a hint after a fall does (together with a reset).
  void clear_loss() { world_.isGameOver = false; }

  const World& world() const { return world_; }
  const Board& board() const { return board_; }
  const std::vector<std::int16_t>& last_tiles(int c) const { return last_tiles_[static_cast<std::size_t>(c)]; }
  std::size_t undo_records() const { return tiles_undo_.size() + parameters_.size(); }
  // What the last swipe did (pushes, flips, rest tiles, falls).
  const SwipeLog& last_log() const { return log_; }
  // Where a tile record stands now: moving tiles from the world, the others where they were built
  // (second-floor tiles 0.5 up). Slot records build nothing: their record position.
  platform::Vec3 tile_position(int record) const;

 private:
  struct TileUndo {
    int tile = 0;
    platform::Vec3 pos{0.0f};
    int idMove = 0;
  };
  struct LiftUndo {
    bool value = false;
    int idMove = 0;
  };
  struct MoveEntry {
    int idMove = 0;
    platform::Vec3 pos{0.0f};
  };

  void recompute_win_pos(int c);

  const Board& board_;
  RulesModel rules_;
  World start_;
  World world_;
  SwipeLog log_;
  std::vector<TileUndo> tiles_undo_;
  std::vector<LiftUndo> parameters_;
  std::array<std::vector<std::int16_t>, 2> last_tiles_;
  std::array<std::vector<MoveEntry>, 2> moves_;
};

}  // namespace game::solver
