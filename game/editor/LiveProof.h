// The live proof: after every edit the level is searched on a worker thread, bounded by a state
// limit, and the editor shows the newest answer: can it be won, in how few moves, and how large a
// game it is. A newer edit replaces a search that has not started; the answers carry the revision
// they prove, so an answer to an older level is never taken for the level on screen.
#pragma once

#include "game/state/Enums.h"
#include "game/state/Records.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace game::editor {

enum class Verdict : std::uint8_t {
  Solvable,     // `path` is a shortest win
  Unsolvable,   // every board the level can reach was tried, and none wins
  Unproven,     // the state limit came first
  NotPlayable,  // the level breaks a rule every level keeps (`problem` says which)
};
// "solvable", "unsolvable", "unproven", "not playable".
std::string_view verdict_name(Verdict verdict);

struct ProofAnswer {
  std::uint64_t revision = 0;
  Verdict verdict = Verdict::NotPlayable;
  std::string problem;         // NotPlayable: the level file's path and the reason, "/tiles: no end tile (Revu's)"
  int optimum = -1;            // Solvable: the fewest moves of a win
  std::vector<MoveDir> path;   // Solvable: one shortest win
  bool solutionWins = false;   // the level's stored solution wins the board as it stands
  std::size_t liveStates = 0;  // boards at rest the level can reach (every one, unless Unproven)
  // The share of those boards from which no win can be reached any more; nothing until known.
  std::optional<double> deadEndShare;
  double seconds = 0.0;  // the search's own time

  bool solvable() const { return verdict == Verdict::Solvable; }
};

class LiveProof {
 public:
  // Boards a search may store: a few tens of megabytes at most, and a second or so on the
  // largest board a level may have.
  static constexpr std::size_t kStateLimit = 2'000'000;
  // Boards of a level walked whole, with where each swipe leads, for its dead ends: tens of
  // megabytes at most. A larger level gets the plain search up to kStateLimit, without them.
  static constexpr std::size_t kWholeGameLimit = 500'000;

  explicit LiveProof(std::size_t stateLimit = kStateLimit);
  // Stops the worker; a search under way is finished first (it is bounded).
  ~LiveProof();
  LiveProof(const LiveProof&) = delete;
  LiveProof& operator=(const LiveProof&) = delete;

  // Asks for the proof of `level` as revision `revision`; a request not yet started is dropped.
  void submit(std::uint64_t revision, Level level);
  // The newest answer that came since the last call; nothing when none came (main thread).
  std::optional<ProofAnswer> take();
  // Waits until the newest request has its answer, at most `timeout`; whether it came.
  bool wait(std::chrono::milliseconds timeout);

  // The proof itself, on the calling thread.
  static ProofAnswer prove(std::uint64_t revision, const Level& level, std::size_t stateLimit = kStateLimit);

 private:
  struct Job {
    std::uint64_t revision = 0;
    Level level;
  };
  void run();

  std::size_t limit_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::optional<Job> pending_;
  std::optional<ProofAnswer> answer_;
  std::optional<std::uint64_t> asked_;     // the newest revision asked for
  std::optional<std::uint64_t> answered_;  // the newest revision answered
  bool stopping_ = false;
#ifndef __EMSCRIPTEN__
  std::thread thread_;  // last: it starts once everything above is there
#endif
};

// Whether the level's stored solution wins it: played from the start, the last move brings both
// characters onto meeting tiles and nobody fell.
bool solution_wins(const Level& level);

}  // namespace game::editor
