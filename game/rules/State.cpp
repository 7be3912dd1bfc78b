// The packed state: the level's start, world positions, and the clock's board to and from it.
#include "game/rules/State.h"

#include "game/rules/SwipeClock.h"

#include <cmath>

namespace game::rules {
namespace {

using platform::Vec3;

// Largest distance, in slots, between a float position and its grid point that still counts as on
// the grid.
constexpr float kOnGridTolerance = 1e-3f;
// A loose tile at rest has just these two heights, which is why its packed form needs only the
// `dropped` flag.
constexpr float kLooseY = kFloorStep;
constexpr float kDroppedY = -kFloorStep;

// Rounds to the nearest tenth and counts it from the origin: v = 3.5 with origin -2 gives 35 + 20
// = 55. `on_grid` is only ever cleared here, so one flag can be passed through many calls.
int grid_tenths(float v, int origin, bool& on_grid) {
  const float t = std::nearbyint(v * kTenth);
  on_grid = on_grid && std::fabs(v - t / kTenth) <= kOnGridTolerance;
  return static_cast<int>(t) - origin * static_cast<int>(kTenth);
}

// Undoes grid_tenths: 55 with origin -2 gives (55 - 20) / 10 = 3.5. Adding in integers and
// dividing once makes whole slots come out exact, which quick_swipe needs because it compares
// positions with ==.
float from_tenths(int tenths, int origin) {
  return static_cast<float>(tenths + origin * static_cast<int>(kTenth)) / kTenth;
}

}  // namespace

// Sets the board up in world positions and lets pack turn it into tenths, so the grid conversion
// is written in one place.
State start_state(const Board& board) {
  ClockBoard w;
  const int records[2] = {board.zada_record, board.revu_record};
  for (std::size_t c = 0; c < 2; ++c) {
    const TileInfo& t = board.tiles[static_cast<std::size_t>(records[c])];
    w.ch[c].pos = Vec3(static_cast<float>(t.x), kGroundRestY, static_cast<float>(t.z));
  }
  for (std::size_t i = 0; i < board.dynamic.size(); ++i) {
    const TileInfo& t = board.tiles[static_cast<std::size_t>(board.dynamic[i].record)];
    // Loose tiles start raised whatever the switch says; only lifts follow it.
    const bool up = board.dynamic[i].lift ? board.isLiftOn : true;
    w.dyn[i] = Vec3(static_cast<float>(t.x), up ? kFloorStep : 0.0f, static_cast<float>(t.z));
  }
  // The two flags start equal because the lifts already stand where the switch puts them;
  // quick_swipe turns down a board where they differ.
  w.liftOnOff = w.isLifted = board.isLiftOn;
  State s;
  pack(board, w, s);
  return s;
}

void unpack(const Board& board, const State& s, ClockBoard& w) {
  for (std::size_t c = 0; c < 2; ++c) {
    const CharacterState& ch = s.ch[c];
    w.ch[c].pos = Vec3(from_tenths(ch.x, board.min_x), from_tenths(ch.y, 0), from_tenths(ch.z, board.min_z));
    w.ch[c].rest = ch.rest;
    w.ch[c].onWinPos = ch.onWinPos;
    w.ch[c].isFalling = ch.isFalling;
  }
  // Loose tiles take the first loose_count entries of board.dynamic and lifts the rest, so one
  // index serves both `loose` and `dyn`.
  for (std::size_t i = 0; i < static_cast<std::size_t>(board.loose_count); ++i) {
    const LooseTileState& t = s.loose[i];
    w.dyn[i] = Vec3(static_cast<float>(t.x + board.min_x), t.dropped ? kDroppedY : kLooseY,
                    static_cast<float>(t.z + board.min_z));
  }
  for (std::size_t i = static_cast<std::size_t>(board.loose_count); i < board.dynamic.size(); ++i) {
    const TileInfo& t = board.tiles[static_cast<std::size_t>(board.dynamic[i].record)];
    // A lift's place is not stored in the state: x and z come from its record, and the height from
    // isLifted, the state the lifts stand in, not from liftOnOff.
    w.dyn[i] = Vec3(static_cast<float>(t.x), s.isLifted ? kFloorStep : 0.0f, static_cast<float>(t.z));
  }
  w.moves = s.moves;
  w.liftOnOff = s.liftOnOff;
  w.isLifted = s.isLifted;
  w.theyMet = s.theyMet;
  w.isGameOver = s.isGameOver;
}

// Returns false when a character or loose tile is off the grid, but `s` is filled with the rounded
// values even then. Lift positions are neither stored nor checked.
bool pack(const Board& board, const ClockBoard& w, State& s) {
  bool on_grid = true;
  // Clears the entries past loose_count too: State's == compares the whole array, so leftovers
  // there would make equal boards differ.
  s = State{};
  for (std::size_t c = 0; c < 2; ++c) {
    const ClockCharacter& ch = w.ch[c];
    CharacterState& out = s.ch[c];
    out.x = static_cast<std::int16_t>(grid_tenths(ch.pos.x, board.min_x, on_grid));
    out.y = static_cast<std::int16_t>(grid_tenths(ch.pos.y, 0, on_grid));
    out.z = static_cast<std::int16_t>(grid_tenths(ch.pos.z, board.min_z, on_grid));
    out.rest = ch.rest;
    out.onWinPos = ch.onWinPos;
    out.isFalling = ch.isFalling;
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(board.loose_count); ++i) {
    const Vec3& p = w.dyn[i];
    const float x = std::nearbyint(p.x), z = std::nearbyint(p.z);
    // The sign alone picks the floor; the check below then compares the height with that floor's
    // exact value.
    const bool dropped = p.y < 0.0f;
    on_grid = on_grid && std::fabs(p.x - x) <= kOnGridTolerance && std::fabs(p.z - z) <= kOnGridTolerance &&
              std::fabs(p.y - (dropped ? kDroppedY : kLooseY)) <= kOnGridTolerance;
    s.loose[i] = {static_cast<std::int8_t>(static_cast<int>(x) - board.min_x),
                  static_cast<std::int8_t>(static_cast<int>(z) - board.min_z), dropped};
  }
  s.moves = w.moves;
  s.liftOnOff = w.liftOnOff;
  s.isLifted = w.isLifted;
  s.theyMet = w.theyMet;
  s.isGameOver = w.isGameOver;
  return on_grid;
}

Vec3 character_position(const Board& board, const State& state, Who who) {
  const CharacterState& ch = state.at(who);
  return {from_tenths(ch.x, board.min_x), from_tenths(ch.y, 0), from_tenths(ch.z, board.min_z)};
}

// Gives the same places as unpack, for a single record and without building a clock board.
Vec3 tile_position(const Board& board, const State& state, int record) {
  const TileInfo& t = board.tiles[static_cast<std::size_t>(record)];
  if (t.dynamic < 0) return built_position(t);
  const auto i = static_cast<std::size_t>(t.dynamic);
  if (board.dynamic[i].lift)
    return {static_cast<float>(t.x), state.isLifted ? kFloorStep : 0.0f, static_cast<float>(t.z)};
  // The index into board.dynamic fits `loose` as well, since the loose tiles come first there.
  const LooseTileState& loose = state.loose[i];
  return {static_cast<float>(loose.x + board.min_x), loose.dropped ? kDroppedY : kLooseY,
          static_cast<float>(loose.z + board.min_z)};
}

}  // namespace game::rules
