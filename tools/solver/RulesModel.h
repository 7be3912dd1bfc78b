// The rules model: the outcome of one swipe on a settled board, computed as the game computes it.
//
// It mirrors the game's operations (ScreenGesture's swipe handler, PlayerController's
// InitMovement / MoveForward / FinishMoving / RaycastDown / CheckNextTile / GetDown / MoveUpDown /
// WinPlayer / PlayerFall, TileMovement's MoveTile / RaycastTileDown, TileManager's lift watch and
// LiftTiles) on a small event clock of 60 fps frames with the engine's frame order: Update, then
// delayed calls, then tweens in start order, a tween first advancing the frame after it started and
// taking its start value then. Only frames in which something happens are visited, and positions
// are written as the engine's tweens write them (out-expo easing), so the probes and the partner
// tests see what they see in the game, mid-step partners included. No objects, no allocation.
#pragma once

#include "tools/solver/Board.h"
#include "tools/solver/World.h"

#include <array>
#include <cstdint>

namespace game::solver {

class RulesModel {
 public:
  explicit RulesModel(const Board& board);

  // Plays one swipe on a settled world and runs it until the board has settled again. `log`
  // (may be null) receives the pushes, the applied switch flips and the rest tiles, from which a
  // play session makes its undo records.
  SwipeOutcome play(World& world, MoveDir dir, SwipeLog* log = nullptr);

  // LiftTiles outside a swipe (reset, undo): moves every lift at once to the switch state,
  // carrying nobody, and marks the state applied.
  void place_lifts(World& world) const;

  // The tile the downward probe of character `c` meets where it stands (kNoTile when none, or
  // kPartnerHit), as undo and reset use it to say whether a character is on a meeting tile.
  int tile_under(World& world, int c);

  const Board& board() const { return board_; }
  // Frames the last play() ran (for benchmarks and tests).
  int frames_run() const { return frame_; }

 private:
  enum class Done : std::uint8_t { None, FinishMoving, TileDown };
  enum class Call : std::uint8_t { FinishMoving, WinPlayer };
  // Object ids: 0 and 1 are the characters, 2 + i the moving tile i.
  struct Tween {
    std::uint8_t obj = 0;
    bool y_only = false;
    bool begun = false;
    bool live = false;
    Done done = Done::None;
    std::uint8_t frames = 0;
    int start = 0;
    platform::Vec3 from{0.0f};
    platform::Vec3 to{0.0f};
  };
  struct Delayed {
    int due = 0;
    Call call = Call::FinishMoving;
    std::uint8_t who = 0;
  };
  struct Mover {  // PlayerController's per-step fields
    bool isMoving = false;
    bool isStaticMove = false;
    bool autoMove = false;
    MoveDir dir = MoveDir::None;
    platform::Vec3 step{0.0f};
    int stepsAutoMove = 0;
  };
  struct Hit {
    int record = -1;  // tile record, or -1 for a character
    int order = 0;    // creation order, for ties
    float distance = 0.0f;
    platform::Vec3 pos{0.0f};  // the hit object's position
  };
  static constexpr int kMaxTweens = 48;
  static constexpr int kMaxDelayed = 16;

  // Character operations.
  bool InitMovement(int c, MoveDir dir, bool autoMove, bool forceMove, int depth);
  void MoveForward(int c);
  void FinishMoving(int c);
  void RaycastDown(int c);
  void CheckNextTile(int c, int record);
  void GetDown(int c);
  void PlayerFall(int c);
  void WinPlayer(int c);
  // Tile and lift operations.
  void MoveTile(int record, const platform::Vec3& step);
  void RaycastTileDown(int tile);
  void LiftWatch();
  // Engine services.
  void start_tween(int obj, const platform::Vec3& to, int frames, bool y_only, Done done);
  void kill_tweens(int obj);
  void delay(int frames, Call call, int who);
  platform::Vec3& position(int obj);
  void catch_up(int frame);
  void run_frame(int frame);
  int next_event_frame() const;
  bool settled() const;
  void log_last_tile(int c, bool replace, int record);
  // Probes.
  int forward_probe(int c, const platform::Vec3& step, Hit& first) const;
  bool downward_probe(const platform::Vec3& origin, int self, Hit& hit) const;
  bool tile_down_probe(const platform::Vec3& origin) const;

  const Board& board_;
  std::array<float, 31> ease30_{};
  std::array<float, 16> ease15_{};
  std::array<platform::Vec3, kMaxDynamic> record_pos_{};  // build position of each moving tile
  std::array<std::int16_t, 2> char_record_{};

  // Per-play state.
  World* w_ = nullptr;
  SwipeLog* log_ = nullptr;
  std::array<Mover, 2> mv_{};
  std::array<bool, kMaxDynamic> sliding_{};  // TileMovement.once
  std::array<Tween, kMaxTweens> tweens_{};
  int tween_count_ = 0;
  std::array<Delayed, kMaxDelayed> delayed_{};
  int delayed_count_ = 0;
  int frame_ = 0;
  int caught_up_ = 0;  // frame whose tween values the positions hold
  bool in_tween_stage_ = false;
  bool overflow_ = false;
  bool wins_pending_ = false;
};

}  // namespace game::solver
