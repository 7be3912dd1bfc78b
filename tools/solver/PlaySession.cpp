// Play sessions on the rules model: the swipe's log turned into undo records, undo and reset.
#include "tools/solver/PlaySession.h"

#include <algorithm>

namespace game::solver {

using platform::Vec3;

// Members are built in the order they are declared, so world_ can copy the finished start_. That
// copy stays untouched for reset.
PlaySession::PlaySession(const Board& board)
    : board_(board), rules_(board), start_(initial_world(board)), world_(start_) {}

SwipeOutcome PlaySession::swipe(MoveDir dir) {
  // Taken before play, which changes both the positions and the move count.
  const Vec3 before[2] = {world_.ch[0].pos, world_.ch[1].pos};
  const int number = world_.moves;
  const SwipeOutcome outcome = rules_.play(world_, dir, &log_);
  // An ignored swipe adds no history, though play has already emptied log_. Blocked and endless
  // swipes go on and have their log recorded.
  if (outcome == SwipeOutcome::Ignored) return outcome;
  // Every record carries the number of the swipe whose steps made it.
  for (int i = 0; i < log_.push_count; ++i)
    tiles_undo_.push_back(
        {log_.pushes[static_cast<std::size_t>(i)].tile, log_.pushes[static_cast<std::size_t>(i)].from, number});
  // A blocked swipe does not raise the count, so a flip it causes shares its number with the next
  // counted swipe, and one undo takes back both.
  for (int i = 0; i < log_.flip_count; ++i) parameters_.push_back({log_.flips[static_cast<std::size_t>(i)], number});
  for (int i = 0; i < log_.last_tile_count; ++i) {
    const SwipeLog::LastTile& e = log_.last_tiles[static_cast<std::size_t>(i)];
    auto& list = last_tiles_[static_cast<std::size_t>(e.who)];
    // A replacing entry overwrites the newest one instead of adding to the list. The list can be
    // empty here after undos.
    if (e.replace && !list.empty()) list.pop_back();
    list.push_back(e.record);
  }
  // Both characters are saved, even one that stood still, so undo can restore the pair. Only
  // counted moves get an entry.
  if (world_.moves > number) {
    for (int c = 0; c < 2; ++c) {
      auto& map = moves_[static_cast<std::size_t>(c)];
      // Keeps one position entry per move number.
      auto it = std::find_if(map.begin(), map.end(), [&](const MoveEntry& m) { return m.idMove == number; });
      if (it != map.end())
        it->pos = before[c];
      else
        map.push_back({number, before[c]});
    }
  }
  return outcome;
}

bool PlaySession::undo() {
  if (world_.isGameOver || world_.ch[0].isFalling || world_.ch[1].isFalling || world_.moves <= 0) return false;
  // Records carry the count from before the swipe, so with 5 moves made the last swipe's number is
  // 4.
  const int k = --world_.moves;
  // Going backwards means that a tile pushed twice in one swipe ends where it stood before the
  // first push. erase returns the element after the gap, so the next step back lands on the right
  // record.
  for (auto it = tiles_undo_.end(); it != tiles_undo_.begin();) {
    --it;
    if (it->idMove != k) continue;
    world_.dyn[static_cast<std::size_t>(it->tile)] = it->pos;
    it = tiles_undo_.erase(it);
  }
  bool lifts = false;
  for (auto it = parameters_.end(); it != parameters_.begin();) {
    --it;
    if (it->idMove != k) continue;
    world_.liftOnOff = it->value;
    it = parameters_.erase(it);
    lifts = true;
  }
  // Done before the loop below, which probes for tiles under the characters. It also brings
  // isLifted in line, so the next swipe sees no pending lift move.
  if (lifts) rules_.place_lifts(world_);
  for (int c = 0; c < 2; ++c) {
    auto& map = moves_[static_cast<std::size_t>(c)];
    // A character without saved moves keeps its position, rest tiles and onWinPos.
    if (map.empty()) continue;
    auto it = std::find_if(map.begin(), map.end(), [&](const MoveEntry& m) { return m.idMove == k; });
    if (it != map.end()) {
      world_.ch[static_cast<std::size_t>(c)].pos = it->pos;
      map.erase(it);
    }
    auto& list = last_tiles_[static_cast<std::size_t>(c)];
    if (!list.empty()) list.pop_back();
    world_.ch[static_cast<std::size_t>(c)].newest = list.empty() ? kNoTile : list.back();
    recompute_win_pos(c);
  }
  return true;
}

void PlaySession::reset() {
  world_.moves = 0;
  for (int c = 0; c < 2; ++c) {
    auto& map = moves_[static_cast<std::size_t>(c)];
    if (map.empty()) continue;
    map.clear();
    last_tiles_[static_cast<std::size_t>(c)].clear();
    CharacterState& ch = world_.ch[static_cast<std::size_t>(c)];
    ch.pos = start_.ch[static_cast<std::size_t>(c)].pos;
    ch.newest = kNoTile;
    // isGameOver and theyMet are not touched here; clear_loss handles the first.
    ch.isFalling = false;
    recompute_win_pos(c);
  }
  tiles_undo_.clear();
  parameters_.clear();
  world_.dyn = start_.dyn;
  world_.liftOnOff = board_.isLiftOn;
  // Needs the restored liftOnOff, from which it sets both the lift heights and isLifted.
  rules_.place_lifts(world_);
}

void PlaySession::recompute_win_pos(int c) {
  // A negative result means no tile record lies below, which counts as not on an end point.
  const int under = rules_.tile_under(world_, c);
  world_.ch[static_cast<std::size_t>(c)].onWinPos =
      under >= 0 && board_.tiles[static_cast<std::size_t>(under)].endPoint;
}

Vec3 PlaySession::tile_position(int record) const {
  const TileInfo& t = board_.tiles[static_cast<std::size_t>(record)];
  if (t.dynamic >= 0) return world_.dyn[static_cast<std::size_t>(t.dynamic)];
  return {static_cast<float>(t.x), t.secondFloor ? kFloorStep : 0.0f, static_cast<float>(t.z)};
}

}  // namespace game::solver
