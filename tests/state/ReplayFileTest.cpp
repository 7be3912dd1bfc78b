// Replay files: a round trip, a table of damaged, truncated and foreign files each refused in one
// line, a failed write that keeps the old file, and the level hash that ties a replay to its level.
#include "game/state/LevelFile.h"
#include "game/state/ReplayFile.h"
#include "tests/state/StateTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace game {
namespace {

namespace fs = std::filesystem;

// Sixty-four lower-case hex digits, the form the reader demands, and easy to find and replace in
// the JSON text. The round brackets matter: in braces, 64 and 'a' would be taken as two
// characters.
const std::string kHash(64, 'a');

// The replay the other tests start from. It holds swipes, an undo and a reset, and the damage
// table below searches its JSON for these exact values, so changing one here means changing the
// matching edit there.
Replay sample() {
  Replay r;
  r.levelName = "Level1-4";
  r.levelHash = kHash;
  // Above 2147483647, the largest signed 32-bit number, so a seed passed through a signed type
  // would not come back the same.
  r.seed = 4'000'000'000u;
  r.fps = 60;
  // Frames may repeat but not go back: 75 appears twice and is accepted. Undo and Reset have no
  // direction and carry None.
  r.moves = {{ReplayStep::Swipe, MoveDir::Up, 0},
             {ReplayStep::Swipe, MoveDir::Left, 31},
             {ReplayStep::Undo, MoveDir::None, 75},
             {ReplayStep::Reset, MoveDir::None, 75},
             {ReplayStep::Swipe, MoveDir::Right, 200}};
  r.outcome = ReplayOutcome::Lost;
  r.resultMoves = 1;
  return r;
}

// Reads in binary mode so that the comparison of a file before and after a write sees its exact
// bytes, line ends included.
std::string read_all(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

TEST(ReplayFile, WritesAndReadsBackTheSameReplay) {
  test::ScratchFolder scratch;
  const fs::path file = scratch.path() / "run.zrr";
  std::string error;
  ASSERT_TRUE(write_replay_file(file, sample(), error)) << error;
  const ReplayFileResult read = read_replay_file(file);
  ASSERT_TRUE(read) << read.error;
  EXPECT_EQ(*read.replay, sample());
  // The script has one word per step: a letter for a swipe's direction, Z for the undo and "reset"
  // for the reset. Frames do not appear in it.
  EXPECT_EQ(replay_script(*read.replay), "U L Z reset R");
  // The text goes to a neighbouring .tmp file first, and a successful write must not leave that
  // file behind.
  EXPECT_FALSE(fs::exists(scratch.path() / "run.zrr.tmp"));
}

// A good replay's text with one piece replaced, and what the error line must name.
struct Broken {
  // Also serves as the file's name in the scratch folder, so it has to be unique in the table and
  // valid in a path.
  const char* name;
  std::string text;
  const char* where;   // the JSON path, or the line and column
  const char* reason;  // a piece of the reason
};

std::string good() {
  return replay_to_json(sample());
}

// Changes the first match only, so "frame": 0 hits move 0. A piece that is not found is reported,
// since the text would otherwise stay a good replay and the case would test nothing. EXPECT is
// used because ASSERT cannot stand in a function that returns a value.
std::string with(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ReplayFile, DamagedTruncatedAndForeignFilesAreRefusedInOneLine) {
  const std::string level = R"({"name": "Level1-4", "tiles": [{"type": "StartRight", "pos": [0, 0, 0]}]})";
  // Most rows make one edit to good JSON, and the search text relies on the writer's spacing, one
  // blank after each colon. Paths count moves from 0: FramesGoBack turns the last frame from 200
  // into 70, below the 75 before it, so the error names /moves/4/frame. SeedTooLarge puts
  // 5000000000 where 4294967295 is the most allowed. A repeated key is refused rather than letting
  // one of its values win.
  const Broken broken[] = {
      {"Empty", "", "line 1, column 1", "end of input"},
      {"Truncated", good().substr(0, good().size() / 2), "line", ""},
      {"NotJson", "\x89PNG\r\n\x1a\n\x00\x00", "line 1, column 1", ""},
      {"ALevelFile", level, "/format", "not a replay file"},
      {"AList", "[1, 2]", "/format", "not a replay file"},
      {"OtherFormat", with(good(), "zadarevu-replay", "zadarevu-save"), "/format", "is not a replay"},
      {"NewerVersion", with(good(), "\"version\": 1", "\"version\": 7"), "/version", "newer than this game reads"},
      {"NoLevel", with(good(), "\"level\"", "\"levels\""), "/level", "missing"},
      {"ShortHash", with(good(), kHash, "abc"), "/level/hash", "64 lower-case hex digits"},
      {"UpperCaseHash", with(good(), kHash, std::string(64, 'A')), "/level/hash", "hex"},
      {"SeedTooLarge", with(good(), "4000000000", "5000000000"), "/seed", "outside 0 to 4294967295"},
      {"NoFps", with(good(), "\"fps\": 60", "\"fpz\": 60"), "/fps", "missing"},
      {"FpsZero", with(good(), "\"fps\": 60", "\"fps\": 0"), "/fps", "outside 1 to 1000"},
      {"UnknownMove", with(good(), "\"move\": \"L\"", "\"move\": \"X\""), "/moves/1/move", "unknown move"},
      {"FractionalFrame", with(good(), "\"frame\": 31", "\"frame\": 31.5"), "/moves/1/frame", "whole number"},
      {"NegativeFrame", with(good(), "\"frame\": 0", "\"frame\": -1"), "/moves/0/frame", "outside 0"},
      {"FramesGoBack", with(good(), "\"frame\": 200", "\"frame\": 70"), "/moves/4/frame", "comes before"},
      {"MoveNotAnObject", with(good(), "{\"move\": \"U\", \"frame\": 0}", "\"U\""), "/moves/0", "object"},
      {"UnknownOutcome", with(good(), "\"lost\"", "\"draw\""), "/result/outcome", "unknown name"},
      {"UnknownKey", with(good(), "\"seed\"", "\"colour\": 1, \"seed\""), "/colour", ""},
      {"RepeatedKey", with(good(), "\"seed\"", "\"fps\": 30, \"seed\""), "/fps", "repeated"},
  };
  test::ScratchFolder scratch;
  for (const Broken& b : broken) {
    const fs::path file = scratch.path() / (std::string(b.name) + ".zrr");
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before it is read. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary) << b.text;
    const ReplayFileResult r = read_replay_file(file);
    ASSERT_FALSE(r) << b.name;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << b.name << ": " << r.error;
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message opens with the file's path.
    EXPECT_EQ(r.error.rfind(file.string() + ": ", 0), 0u) << b.name << ": " << r.error;
    EXPECT_NE(r.error.find(b.where), std::string::npos) << b.name << ": " << r.error;
    EXPECT_NE(r.error.find(b.reason), std::string::npos) << b.name << ": " << r.error;
  }
}

TEST(ReplayFile, TooManyMovesOrBytesAreRefused) {
  Replay many = sample();
  // One move over the limit, 10001 in all. The frames are all 0, which the order rule permits, so
  // the count is the only thing wrong.
  many.moves.assign(kMaxReplayMoves + 1, ReplayMove{ReplayStep::Swipe, MoveDir::Up, 0});
  const ReplayFileResult moves = parse_replay_json(replay_to_json(many), "many.zrr");
  EXPECT_NE(moves.error.find("/moves: more than 10000 moves"), std::string::npos) << moves.error;
  // One blank over the limit, 1048577 bytes. The exact message shows that size is checked before
  // parsing, which would have complained about a line and column instead.
  const ReplayFileResult bytes = parse_replay_json(std::string(kMaxReplayBytes + 1, ' '), "big.zrr");
  EXPECT_EQ(bytes.error, "big.zrr: larger than 1048576 bytes");
  test::ScratchFolder scratch;
  const ReplayFileResult folder = read_replay_file(scratch.path());
  EXPECT_NE(folder.error.find("cannot open"), std::string::npos) << folder.error;
}

TEST(ReplayFile, AFailedWriteKeepsTheReplayThatWasThere) {
  test::ScratchFolder scratch;
  const fs::path file = scratch.path() / "kept.zrr";
  std::string error;
  ASSERT_TRUE(write_replay_file(file, sample(), error)) << error;
  const std::string before = read_all(file);
  // A folder holding the temporary name cannot be opened as a file, so the write fails before it
  // touches kept.zrr.
  fs::create_directory(scratch.path() / "kept.zrr.tmp");  // where the new text would go first
  // Differs from the stored replay by having no moves, so a write that got through would change
  // the bytes compared below.
  Replay other = sample();
  other.moves.clear();
  EXPECT_FALSE(write_replay_file(file, other, error));
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_NE(error.find("the replay was not written"), std::string::npos) << error;
  EXPECT_EQ(read_all(file), before);
}

TEST(ReplayFile, TheLevelHashFollowsTheBoardNotTheFileOrTheStory) {
  const std::string text = R"({"name": "Level1-4", "tiles": [{"type": "StartRight", "pos": [0, 0, 0]},
                                {"type": "EndLeft", "pos": [1, 0, 0]}]})";
  // The same board as above with other spacing, other key order and 1.0 in place of 1; none of
  // this may reach the hash.
  const std::string spread = R"({
      "tiles": [ {"pos": [0, 0, 0], "type": "StartRight"}, {"type": "EndLeft", "pos": [1.0, 0, 0]} ],
      "name": "Level1-4" })";
  const LevelFileResult a = parse_level_json(text, "a.json", LevelFileRules::Record);
  const LevelFileResult b = parse_level_json(spread, "b.json", LevelFileRules::Record);
  ASSERT_TRUE(a && b) << a.error << b.error;
  const std::string hash = level_content_hash(*a.level);
  EXPECT_EQ(hash.size(), 64u);
  EXPECT_EQ(level_content_hash(*b.level), hash);
  // The name, the story lines and the camera's field of view are changed together, and the hash
  // must stay as it was.
  Level told = *a.level;
  told.name = "Level3-9";
  told.dialogs.push_back(dlg{});
  told.fieldOfView = 40.0f;
  EXPECT_EQ(level_content_hash(told), hash);
  // Each variant starts again from the parsed level, so the differing hash can come only from the
  // one change made to it.
  Level switched = *a.level;
  switched.isLiftOn = !switched.isLiftOn;
  EXPECT_NE(level_content_hash(switched), hash);
  Level moved = *a.level;
  // Moves the EndLeft tile from x = 1 to x = 2.
  moved.tiles[1].pos.x = 2.0f;
  EXPECT_NE(level_content_hash(moved), hash);

  Replay replay = sample();
  replay.levelHash = hash;
  EXPECT_EQ(replay_level_mismatch(replay, *a.level, "run.zrr"), std::nullopt);
  // The moved level still bears the name Level1-4, so only the hash can tell that the replay
  // belongs to another board.
  const auto refused = replay_level_mismatch(replay, moved, "run.zrr");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->find('\n'), std::string::npos);
  EXPECT_EQ(refused->rfind("run.zrr: played on level \"Level1-4\"", 0), 0u) << *refused;
}

}  // namespace
}  // namespace game
