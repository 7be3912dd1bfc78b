// Replay files: a strict reader naming the file, the JSON path and the reason of any fault, and a
// writer whose output reads back into the same replay.
#include "game/state/ReplayFile.h"

#include "game/state/LevelFile.h"
#include "platform/device/FileRead.h"
#include "platform/device/FileWrite.h"
#include "platform/device/LogText.h"
#include "platform/device/Sha256.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"
#include "platform/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>

namespace game {
namespace {

using platform::JsonError;
using platform::JsonReader;

// Nesting depth, then keys in one object. A replay needs depth 3 (document, moves list, move) and
// its widest object, the document, has 7 keys.
constexpr platform::JsonLimits kReplayLimits{4, 16};
constexpr std::size_t kHashDigits = 64;
constexpr std::size_t kMaxNameBytes = 256;

// One row of the table that turns tokens into moves and back, so the reader and the writer cannot
// drift apart. `dir` carries meaning only for a swipe.
struct NamedStep {
  std::string_view token;
  ReplayStep step;
  MoveDir dir;
};
constexpr std::array<NamedStep, 7> kSteps = {{{"U", ReplayStep::Swipe, MoveDir::Up},
                                              {"D", ReplayStep::Swipe, MoveDir::Down},
                                              {"L", ReplayStep::Swipe, MoveDir::Left},
                                              {"R", ReplayStep::Swipe, MoveDir::Right},
                                              {"Z", ReplayStep::Undo, MoveDir::None},
                                              {"Y", ReplayStep::Redo, MoveDir::None},
                                              {"reset", ReplayStep::Reset, MoveDir::None}}};

// Used by read_replay() to read an outcome and by replay_outcome_name() to write one, so a new
// outcome needs its row here.
constexpr std::array<platform::NamedValue<ReplayOutcome>, 3> kOutcomes = {
    {{"win", ReplayOutcome::Win}, {"lost", ReplayOutcome::Lost}, {"playing", ReplayOutcome::Playing}}};

ReplayFileResult failure(std::string_view source, std::string_view reason) {
  ReplayFileResult result;
  result.error = platform::log_escaped(std::string(source) + ": " + std::string(reason));
  return result;
}

// A whole number from `low` to `high` under `key`.
std::int64_t whole_number(JsonReader& r, std::string_view key, std::int64_t low, std::int64_t high) {
  const JsonReader field = r.field(key);
  const nlohmann::json& v = field.value();
  // A number written with a fraction, such as 3.0, is stored as floating point and is refused here
  // even though its value is whole.
  if (!v.is_number_integer())
    field.fail(std::string("expected a whole number, found ") + platform::json_value::kind(v));
  // An unsigned value is compared as unsigned first, because one above the signed 64-bit range
  // would turn negative when converted: 18446744073709551615 would read as -1. The cast of `high`
  // relies on callers passing a bound that is not negative.
  const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(high)
                                           : v.get<std::int64_t>() >= low && v.get<std::int64_t>() <= high;
  // The upper bound is settled first, so the signed conversion here is exact. This second test
  // catches unsigned values below `low`, such as version 0 where 1 is the least.
  if (!fits || v.get<std::int64_t>() < low)
    field.fail("outside " + std::to_string(low) + " to " + std::to_string(high));
  return v.get<std::int64_t>();
}

void read_level(JsonReader& r, Replay& replay) {
  replay.levelName = r.require<std::string>("name");
  if (replay.levelName.size() > kMaxNameBytes)
    r.fail_at("name", "longer than " + std::to_string(kMaxNameBytes) + " bytes");
  replay.levelHash = r.require<std::string>("hash");
  // replay_level_mismatch() compares hashes as plain text, so only one spelling of a hash is let
  // in.
  const bool hex = replay.levelHash.size() == kHashDigits &&
                   replay.levelHash.find_first_not_of("0123456789abcdef") == std::string::npos;
  if (!hex) r.fail_at("hash", "expected 64 lower-case hex digits (the level's SHA-256)");
}

// `previous_frame` is the frame of the move before, or 0 for the first one. Several moves may
// share a frame: after frame 30, another 30 is accepted and 29 is refused.
ReplayMove read_move(JsonReader& r, std::int64_t previous_frame) {
  r.expect_object();
  const std::string token = r.require<std::string>("move");
  const std::optional<ReplayMove> move = replay_move_from_token(token);
  if (!move)
    r.fail_at("move", "unknown move " + platform::log_quoted(token) + " (U D L R, Z for undo, Y for redo, reset)");
  // The table lookup leaves the frame at 0; the real one is read from the file next.
  ReplayMove out = *move;
  out.frame = whole_number(r, "frame", 0, kMaxReplayFrame);
  if (out.frame < previous_frame)
    r.fail_at("frame", "frame " + std::to_string(out.frame) + " comes before the move before it (frame " +
                           std::to_string(previous_frame) + ")");
  return out;
}

Replay read_replay(const nlohmann::json& doc) {
  JsonReader r(doc);
  // Format and version are settled before anything else, so a different kind of JSON file is
  // reported as not being a replay, not as one with a missing field.
  if (!doc.is_object() || !doc.contains("format")) throw JsonError("/format", "missing: this is not a replay file");
  const std::string format = r.require<std::string>("format");
  if (format != kReplayFormat)
    r.fail_at("format", platform::log_quoted(format) + " is not a replay (\"" + std::string(kReplayFormat) + "\")");
  // The range allows versions far above the current one on purpose of the next check, which then
  // reports a newer file in its own words. Older versions down to 1 are read by the same code.
  const std::int64_t version = whole_number(r, "version", 1, std::numeric_limits<std::int32_t>::max());
  if (version > kReplayVersion)
    r.fail_at("version", "version " + std::to_string(version) + " is newer than this game reads (" +
                             std::to_string(kReplayVersion) + ")");
  Replay replay;
  if (!r.has("level")) r.fail_at("level", "missing: a replay names the level it was played on");
  r.read_object("level", [&](JsonReader& level) { read_level(level, replay); });
  replay.seed = static_cast<std::uint32_t>(whole_number(r, "seed", 0, std::numeric_limits<std::uint32_t>::max()));
  replay.fps = static_cast<int>(whole_number(r, "fps", kMinReplayFps, kMaxReplayFps));
  JsonReader moves = r.field("moves");
  // The length is checked before the list is read, so an overlong list is refused without storing
  // its moves.
  if (moves.size() > kMaxReplayMoves) moves.fail("more than " + std::to_string(kMaxReplayMoves) + " moves");
  // Carries the last frame from one list entry to the next, which is how read_move() can insist
  // that frames do not go backwards.
  std::int64_t frame = 0;
  r.read_list("moves", [&](JsonReader& e) {
    replay.moves.push_back(read_move(e, frame));
    frame = replay.moves.back().frame;
  });
  if (!r.has("result")) r.fail_at("result", "missing: a replay says how the level ended");
  r.read_object("result", [&](JsonReader& result) {
    if (!result.has("outcome")) result.fail_at("outcome", "missing: win, lost or playing");
    replay.outcome = result.get_name("outcome", kOutcomes, ReplayOutcome::Playing);
    // Only the range is checked. The number is not compared with the length of the moves list,
    // which may also hold undo, redo and reset entries.
    replay.resultMoves = static_cast<int>(whole_number(result, "moves", 0, kMaxReplayMoves));
  });
  r.finish();
  return replay;
}

}  // namespace

// Only the tiles and the lift state enter the hash; the other fields keep their defaults, so
// renaming a level or changing its hints, dialogs or camera leaves its replays valid. The hash is
// taken over the text of level_to_json(), so a change to that writer's key order, spacing or
// omitted flags changes the hashes and stops stored replays from matching.
std::string level_content_hash(const Level& level) {
  Level board;
  board.tiles = level.tiles;
  board.isLiftOn = level.isLiftOn;
  const std::optional<std::string> text = level_to_json(board);
  // The text is missing when the tiles cannot be written, for example with a position that is not
  // finite; the hash is then empty.
  return text ? platform::sha256_hex(*text) : std::string();
}

std::string replay_move_token(const ReplayMove& move) {
  for (const NamedStep& s : kSteps)
    if (s.step == move.step && (s.step != ReplayStep::Swipe || s.dir == move.dir)) return std::string(s.token);
  // Reached by a swipe without one of the four directions. The mark is not in the table, so the
  // reader would refuse it as a move.
  return "?";
}

// Tokens match exactly, so "u" is unknown. The frame is returned as 0 for the caller to fill in.
std::optional<ReplayMove> replay_move_from_token(std::string_view token) {
  for (const NamedStep& s : kSteps)
    if (s.token == token) return ReplayMove{s.step, s.dir, 0};
  return std::nullopt;
}

std::string_view replay_outcome_name(ReplayOutcome outcome) {
  for (const auto& o : kOutcomes)
    if (o.value == outcome) return o.name;
  return "playing";
}

// Gives the tokens in order with a space between them and without their frames, such as "U R Z
// reset"; no moves give an empty text.
std::string replay_script(const Replay& replay) {
  std::string out;
  for (const ReplayMove& move : replay.moves) out += (out.empty() ? "" : " ") + replay_move_token(move);
  return out;
}

ReplayFileResult parse_replay_json(std::string_view text, std::string_view source) {
  if (text.size() > kMaxReplayBytes)
    return failure(source, "larger than " + std::to_string(kMaxReplayBytes) + " bytes");
  try {
    // Size and structure are checked before the document is built, so the limits hold before the
    // full parse. Faults thrown here or in read_replay() become the one error line below.
    platform::check_json_structure(text, kReplayLimits);
    const nlohmann::json doc = platform::parse_json(text);
    ReplayFileResult result;
    result.replay = read_replay(doc);
    return result;
  } catch (const JsonError& e) {
    return failure(source, e.what());
  }
}

ReplayFileResult read_replay_file(const std::filesystem::path& file) {
  const std::string source = file.string();
  const platform::FileRead read = platform::read_regular_file(file, kMaxReplayBytes);
  if (!read) return failure(source, "cannot open: " + read.problem);
  return parse_replay_json(read.bytes, source);
}

// The outer object is put together by hand to control the line breaks. ordered_json keeps the keys
// of the inner objects in the order given instead of sorting them.
std::string replay_to_json(const Replay& replay) {
  using Json = nlohmann::ordered_json;
  // One object a line, spaced as people write JSON.
  const auto line = [](const Json& object) {
    std::string out = "{";
    // With the replace handler, bytes that are not valid UTF-8, say in a level name, are written
    // as the replacement character; the default handler would throw.
    for (const auto& [key, value] : object.items())
      out += (out.size() > 1 ? ", " : "") + Json(key).dump() + ": " +
             value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return out + "}";
  };
  std::string out = "{\n";
  out += "  \"format\": " + Json(kReplayFormat).dump() + ",\n";
  out += "  \"version\": " + std::to_string(kReplayVersion) + ",\n";
  // A braced list of pairs that each start with a string becomes a JSON object, which line() needs
  // to have keys to walk.
  out += "  \"level\": " + line(Json{{"name", replay.levelName}, {"hash", replay.levelHash}}) + ",\n";
  out += "  \"seed\": " + std::to_string(replay.seed) + ",\n";
  out += "  \"fps\": " + std::to_string(replay.fps) + ",\n";
  out += "  \"moves\": [";
  for (std::size_t i = 0; i < replay.moves.size(); ++i)
    out += std::string(i == 0 ? "\n" : ",\n") + "    " +
           line(Json{{"move", replay_move_token(replay.moves[i])}, {"frame", replay.moves[i].frame}});
  // An empty list closes on the same line as "[]".
  out += replay.moves.empty() ? "],\n" : "\n  ],\n";
  out +=
      "  \"result\": " + line(Json{{"outcome", replay_outcome_name(replay.outcome)}, {"moves", replay.resultMoves}}) +
      "\n}\n";
  return out;
}

bool write_replay_file(const std::filesystem::path& file, const Replay& replay, std::string& error) {
  if (const auto why = platform::replace_file_whole(file, replay_to_json(replay))) {
    error = file.string() + ": " + *why + "; the replay was not written";
    return false;
  }
  return true;
}

// Starts a replay for this level with its name and hash filled in; the moves and the result keep
// their defaults until the caller sets them.
Replay level_replay(const Level& level, std::uint32_t seed, int fps) {
  Replay replay;
  replay.levelName = level.name;
  replay.levelHash = level_content_hash(level);
  replay.seed = seed;
  replay.fps = fps;
  return replay;
}

std::optional<std::string> replay_level_mismatch(const Replay& replay, const Level& level, std::string_view source) {
  const std::string hash = level_content_hash(level);
  // The hash alone decides, so a renamed level with the same board still matches. The names serve
  // only the message.
  if (hash == replay.levelHash) return std::nullopt;
  return platform::log_escaped(std::string(source) + ": played on level " + platform::log_quoted(replay.levelName) +
                               " (" + replay.levelHash.substr(0, 12) + "…), not on " +
                               platform::log_quoted(level.name) + " (" + hash.substr(0, 12) +
                               "…): the levels differ, so its moves would not play the same");
}

}  // namespace game
