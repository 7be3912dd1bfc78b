// Replays (*.zrr): a level as it was played, in a file to keep, share and play back.
//
// One JSON object: the format and its version, the level it was played on (its name, and the
// content hash by which a replay names it: never a path), the seed of the random source, the
// frames per second, every move with the frame it was made in (counted from the frame the level
// took its first swipe), and the result.
//
//   {"format": "zadarevu-replay", "version": 1,
//    "level": {"name": "Level1-4", "hash": "9f2c…"}, "seed": 5489, "fps": 60,
//    "moves": [{"move": "U", "frame": 0}, {"move": "Z", "frame": 75}, …],
//    "result": {"outcome": "win", "moves": 6}}
#pragma once

#include "game/state/Records.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::string_view kReplayFormat = "zadarevu-replay";
inline constexpr int kReplayVersion = 1;
inline constexpr std::string_view kReplayExtension = ".zrr";
// Largest replay file read: ten thousand moves take some 300 KB.
inline constexpr std::size_t kMaxReplayBytes = std::size_t{1} << 20;
// Most moves a replay holds (a move script holds no more).
inline constexpr std::size_t kMaxReplayMoves = 10000;
// Latest frame a move may carry: a year of play at the highest frame rate.
inline constexpr std::int64_t kMaxReplayFrame = std::int64_t{1000} * 60 * 60 * 24 * 366;
inline constexpr int kMinReplayFps = 1;
// The game counts the frames of its own replays at this rate of game time, whatever the window's.
inline constexpr int kReplayFps = 60;
inline constexpr int kMaxReplayFps = 1000;

enum class ReplayStep : std::uint8_t {
  Swipe,  // `dir`
  Undo,
  Redo,   // the last move (or restart) undone, played again
  Reset,  // the level restarted in place
};

struct ReplayMove {
  ReplayStep step = ReplayStep::Swipe;
  MoveDir dir = MoveDir::None;  // Swipe
  std::int64_t frame = 0;

  bool operator==(const ReplayMove&) const = default;
};

enum class ReplayOutcome : std::uint8_t { Win, Lost, Playing };

struct Replay {
  std::string levelName;
  std::string levelHash;  // level_content_hash of the level played
  std::uint32_t seed = 5489u;
  int fps = 60;
  std::vector<ReplayMove> moves;  // frames never go down
  ReplayOutcome outcome = ReplayOutcome::Playing;
  int resultMoves = 0;  // the move counter at the end

  bool operator==(const Replay&) const = default;
};

struct ReplayFileResult {
  std::optional<Replay> replay;
  std::string error;  // one line "FILE: WHERE: reason" when the replay could not be read

  explicit operator bool() const { return replay.has_value(); }
};

// The hash by which replays name a level: SHA-256 of the file text (as write_level_file writes it)
// of what the moves play on, its tiles and its lift switch. The layout of a file, the level's name,
// its story lines, camera and scenery leave it alone (the level kept in the save, with its story
// lines, hashes as its file does); a tile moved, added or changed does not. Empty for a level that
// has no file form.
std::string level_content_hash(const Level& level);

// A replay of `level` (its name and hash) played with `seed` at `fps`, with no moves yet.
Replay level_replay(const Level& level, std::uint32_t seed, int fps = kReplayFps);

// A move as a move-script token ("U", "Z", "Y", "reset"), and back (nothing for any other text).
std::string replay_move_token(const ReplayMove& move);
std::optional<ReplayMove> replay_move_from_token(std::string_view token);
// "win", "lost", "playing".
std::string_view replay_outcome_name(ReplayOutcome outcome);
// The moves as a move script, "U R Z Y reset": what the simulator plays.
std::string replay_script(const Replay& replay);

// Reads a replay. Malformed JSON, a file that is not a replay, a newer version, a missing or wrong
// field, an unknown key, frames that go back or more moves than allowed are refused with one line
// naming the file, the JSON path and the reason.
ReplayFileResult parse_replay_json(std::string_view text, std::string_view source);
ReplayFileResult read_replay_file(const std::filesystem::path& file);

std::string replay_to_json(const Replay& replay);
// Writes the replay through a temporary file and a rename, so a failed write leaves any old file
// whole. False with one error line in `error`.
bool write_replay_file(const std::filesystem::path& file, const Replay& replay, std::string& error);

// Why `replay` cannot be played on `level` (its hash names another level), in one line naming
// `source`; nothing when it can.
std::optional<std::string> replay_level_mismatch(const Replay& replay, const Level& level, std::string_view source);

}  // namespace game
