// The cloud copy's JSON form: byte for byte, read back in any key order, refused when damaged.
#include "game/services/GameAATemp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace game;

namespace {

// Three progress records, 2 medals, 4 hints, current level 2, ad-free.
GameAATemp Example() {
  // The same copy as kExampleJson below; a change to one needs the same change in the other.
  GameAATemp copy;
  copy.totalMedals = 2;
  copy.availableHints = 4;
  copy.adFree = true;
  copy.currentLevelID = 2;
  LevelProps a;
  a.id = 0;
  a.stars = 3;
  a.bestMoves = 5;
  a.lastMoves = 6;
  a.bestTime = 12.5f;
  a.lastTime = 14.25f;
  a.levelUnlock = true;
  a.levelComplete = true;
  // Starts as a copy of a and so keeps its unlocked and completed flags; the values that differ
  // are set again.
  LevelProps b = a;
  b.id = 1;
  b.stars = 1;
  b.bestMoves = 9;
  b.lastMoves = 9;
  // 0.1f is not exactly 0.1, but the expected text is 0.1: times are written with few digits and
  // not as the float's full decimal value. The 12.5 and 14.25 above are exact.
  b.bestTime = 0.1f;
  b.lastTime = 0.1f;
  LevelProps c;
  c.id = 2;
  c.levelUnlock = true;
  copy.levelProps = {a, b, c};
  return copy;
}

// No spaces, fixed key order, and whole times without a decimal point, such as 0.
constexpr const char* kExampleJson =
    R"({"totalMedals":2,"availableHints":4,"levelProps":[)"
    R"({"id":0,"stars":3,"bestMoves":5,"lastMoves":6,"bestTime":12.5,"lastTime":14.25,"levelUnlock":true,"levelComplete":true},)"
    R"({"id":1,"stars":1,"bestMoves":9,"lastMoves":9,"bestTime":0.1,"lastTime":0.1,"levelUnlock":true,"levelComplete":true},)"
    R"({"id":2,"stars":0,"bestMoves":0,"lastMoves":0,"bestTime":0,"lastTime":0,"levelUnlock":true,"levelComplete":false}],)"
    R"("adFree":true,"currentLevelID":2})";

TEST(GameAATemp, TheExampleIsWrittenByteForByte) {
  EXPECT_EQ(ToJson(Example()), kExampleJson);
}

TEST(GameAATemp, AnEmptyRecordHasTheFiveKeysInOrder) {
  EXPECT_EQ(ToJson(GameAATemp{}),
            R"({"totalMedals":0,"availableHints":0,"levelProps":[],"adFree":false,"currentLevelID":0})");
}

TEST(GameAATemp, TakesTheFiveFieldsOfTheGameState) {
  GameAA state;
  state.totalMedals = 2;
  state.availableHints = 4;
  state.levelProps = Example().levelProps;
  state.adFree = true;
  state.currentLevelID = 2;
  state.moves = 99;  // not part of the copy
  EXPECT_EQ(GameAATemp::From(state), Example());
}

TEST(GameAATemp, ReadsBackWhatItWrites) {
  const GameAATempRead read = FromJson(kExampleJson);
  ASSERT_TRUE(read.copy) << read.error;
  EXPECT_EQ(*read.copy, Example());
}

TEST(GameAATemp, TimesReadBackToTheSameFloat) {
  // Very small, near the largest float, a fraction without end, and 59.999996, which a text with
  // too few digits would turn into 60.
  const float times[] = {0.1f, 1e-7f, 123456.79f, 3.4e38f, 1.0f / 3.0f, 59.999996f};
  for (float t : times) {
    GameAATemp copy;
    LevelProps p;
    p.bestTime = t;
    // Negative times pass here because the JSON form checks types and not ranges;
    // CloudCopy::Problem is what refuses them.
    p.lastTime = -t;
    copy.levelProps.push_back(p);
    const GameAATempRead read = FromJson(ToJson(copy));
    ASSERT_TRUE(read.copy) << read.error;
    // Compared exactly on purpose: the text must lead back to the same float, not to one nearby.
    EXPECT_EQ(read.copy->levelProps[0].bestTime, t);
    EXPECT_EQ(read.copy->levelProps[0].lastTime, -t);
  }
}

TEST(GameAATemp, ATimeThatIsNoNumberIsWrittenAsZeroSoTheTextStaysJson) {
  GameAATemp copy;
  LevelProps p;
  // JSON has no notation for NaN or infinity, and writing either one would make the whole copy
  // unreadable. Both become 0.
  p.bestTime = std::numeric_limits<float>::quiet_NaN();
  p.lastTime = std::numeric_limits<float>::infinity();
  copy.levelProps.push_back(p);
  const GameAATempRead read = FromJson(ToJson(copy));
  ASSERT_TRUE(read.copy) << read.error;
  EXPECT_EQ(read.copy->levelProps[0].bestTime, 0.0f);
  EXPECT_EQ(read.copy->levelProps[0].lastTime, 0.0f);
}

TEST(GameAATemp, KeysComeInAnyOrderAndMissingOnesKeepTheirInitialValue) {
  // The keys are out of order, the records have gaps, and the unknown futureField with an object
  // inside is passed over.
  const GameAATempRead read =
      FromJson(R"( { "currentLevelID": 1, "levelProps": [ {"levelComplete": true, "id": 0}, {"id": 1} ],
                     "futureField": {"x": 1}, "availableHints": 7 } )");
  ASSERT_TRUE(read.copy) << read.error;
  EXPECT_EQ(read.copy->currentLevelID, 1);
  EXPECT_EQ(read.copy->availableHints, 7);
  EXPECT_EQ(read.copy->totalMedals, 0);
  EXPECT_FALSE(read.copy->adFree);
  ASSERT_EQ(read.copy->levelProps.size(), 2u);
  EXPECT_TRUE(read.copy->levelProps[0].levelComplete);
  EXPECT_EQ(read.copy->levelProps[1], LevelProps{.id = 1});
  // An empty object is readable and gives the initial values. Restoring it is another matter: a
  // copy without records is refused by CloudCopy::Problem.
  EXPECT_TRUE(FromJson("{}").copy);
}

TEST(GameAATemp, DamagedTextIsRefusedWholeSayingWhere) {
  // Broken syntax is reported by line, a wrong type by the path to the value with the record's
  // index, so the second record's time is /levelProps/1/bestTime. Near misses are not converted:
  // 2.5 is not cut to 2, 1 does not count as true, and 4294967296 is 2^32, which would wrap to 0
  // in 32 bits.
  struct Case {
    const char* json;
    const char* where;
  } cases[] = {
      {"{\"totalMedals\":", "line 1"},
      {"[1,2]", "document root"},
      {R"({"totalMedals":"2"})", "/totalMedals"},
      {R"({"availableHints":2.5})", "/availableHints"},
      {R"({"currentLevelID":4294967296})", "/currentLevelID"},
      {R"({"adFree":1})", "/adFree"},
      {R"({"levelProps":{}})", "/levelProps"},
      {R"({"levelProps":[3]})", "/levelProps/0"},
      {R"({"levelProps":[{"id":0},{"bestTime":"fast"}]})", "/levelProps/1/bestTime"},
      {R"({"levelProps":[{"stars":null}]})", "/levelProps/0/stars"},
  };
  for (const Case& c : cases) {
    const GameAATempRead read = FromJson(c.json);
    // One bad value refuses everything; the records read before it are not handed over as a
    // partial copy.
    EXPECT_FALSE(read.copy) << c.json;
    EXPECT_NE(read.error.find(c.where), std::string::npos) << c.json << " → " << read.error;
  }
}

}  // namespace
