// The level watch through the scene mode: the back key in every state, pause and resume, loss of
// focus, the low frame-rate warning and the frame-rate verdict on shadows; and the scene mode's
// own command line and script errors.
#include "SceneFixture.h"

#include <algorithm>
#include <fstream>

namespace {

using scene_test::SceneFixture;
using scene_test::SceneRun;

class SceneModeTest : public SceneFixture {};

TEST_F(SceneModeTest, TheBackKeyAnswersTheStateItFinds) {
  struct Case {
    const char* name;
    const char* moves;
    bool paused;         // afterwards
    const char* scene;   // afterwards
    const char* shown;   // a panel that must be shown afterwards, or ""
    const char* gone;    // a panel that must no longer be shown, or ""
    bool store = false;  // with a store page (the pause panel offers a rating only with one)
  };
  const zr_test::ScratchFolder store;
  const std::filesystem::path settings = store.path() / "settings.json";
  std::ofstream(settings) << R"({"store": {"page": "https://example.org/zada-revu"}})";
  const Case cases[] = {
      {"nothing open: pause", "back", true, "Level3", "pause", ""},
      {"paused: resume", "back back", false, "Level3", "top", "pause"},
      {"win panel: next level", "R R D back", false, "Final", "", ""},
      {"level select: close", "click:levelSelect back", false, "Level3", "top", "levelSelect"},
      {"settings: close", "click:pause click:settings back", false, "Level3", "top", "settings"},
      {"credits: close", "click:pause click:credits back", false, "Level3", "top", "credits"},
      {"rate: close", "click:pause click:review back", false, "Level3", "top", "rate", true},
      {"hint offer: close", "R click:restart click:restart click:restart back", false, "Level3", "top", "hint"},
      {"reset confirmation: cancel", "click:pause click:reset back", false, "Level3", "top", "resetProgress"},
      {"game over: nothing", "L wait:1.2 back", false, "Level3", "gameOver", "pause"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SceneRun r = scene(
        2, c.moves, c.store ? std::vector<std::string>{"--settings", settings.string()} : std::vector<std::string>{});
    ASSERT_EQ(r.status, 0) << r.err;
    if (c.store) {
      EXPECT_TRUE(r.accepted(1)) << "the pause panel offers the rating";
    }
    EXPECT_EQ(r.json["isPaused"], c.paused);
    EXPECT_EQ(r.json["timeScale"], c.paused ? 0.0 : 1.0);
    EXPECT_EQ(r.json["scene"], c.scene);
    if (*c.shown) {
      EXPECT_TRUE(r.has_panel(c.shown)) << c.shown;
    }
    if (*c.gone) {
      EXPECT_FALSE(r.has_panel(c.gone)) << c.gone;
    }
  }
}

TEST_F(SceneModeTest, AnOpenPanelTakesEveryTouchTheBoardWouldHaveHad) {
  // The reset confirmation closed by the back key keeps the progress and gives the board back.
  SceneRun r = scene(2, "click:pause click:reset R back R");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.accepted(2)) << "no move under the confirmation";
  EXPECT_TRUE(r.accepted(4)) << "the board plays again once it is gone";
  EXPECT_EQ(r.json["moves"], 1);
  EXPECT_EQ(r.json["currentLevelID"], 2) << "the progress stays";
  EXPECT_EQ(r.json["levelProps"].size(), 3u);

  r = scene(2, "click:levelSelect R click:closeLevelSelect R");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.accepted(1)) << "the level select is up";
  EXPECT_TRUE(r.accepted(3));
}

TEST_F(SceneModeTest, TheStageBannerWaitsForTheTutorialLineToLeaveTheStrip) {
  // The third level's two tutorial lines (the edge, then undo) hold the strip through its first
  // move; the banner comes after the second, when the tutorial has nothing more to say.
  SceneRun r = scene(2, "wait:3", {}, "menus");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.has_panel("stageLevel")) << "the tutorial holds the strip";
  r = scene(2, "wait:3 R wait:1", {}, "menus");
  EXPECT_FALSE(r.has_panel("stageLevel")) << "its second line follows the first";
  r = scene(2, "wait:3 R L wait:1", {}, "menus");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.has_panel("stageLevel"));
  const auto& panels = r.json["layout"]["panels"];
  EXPECT_EQ(std::count_if(panels.begin(), panels.end(), [](const auto& p) { return p["kind"] == "banner"; }), 1);
}

TEST_F(SceneModeTest, AClosedHintOfferStartsTheRestartCountAgain) {
  const SceneRun r = scene(2, "R click:restart click:restart click:restart back click:restart");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.has_panel("hint"));
}

TEST_F(SceneModeTest, PauseStopsGameTimeButNotTheInterface) {
  SceneRun r = scene(2, "click:pause R");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.json["isPaused"]);
  EXPECT_EQ(r.json["timeScale"], 0.0);
  EXPECT_TRUE(r.has_panel("pause"));
  EXPECT_FALSE(r.accepted(1)) << "the characters refuse to step while paused";
  EXPECT_EQ(r.json["moves"], 0);
  EXPECT_FALSE(r.has_panel("stageLevel")) << "the pause hides the other panels";

  r = scene(2, "click:pause click:resume R");
  EXPECT_FALSE(r.json["isPaused"]);
  EXPECT_EQ(r.json["timeScale"], 1.0);
  EXPECT_FALSE(r.has_panel("pause")) << "hidden by the menu coming back";
  EXPECT_TRUE(r.has_panel("top"));
  EXPECT_TRUE(r.accepted(2));
  EXPECT_EQ(r.count_sound("Click"), 1) << "resume clicks";

  // The bars' buttons are off screen while paused: a press there finds nothing.
  r = scene(2, "click:pause click:restart");
  EXPECT_FALSE(r.accepted(1));
}

TEST_F(SceneModeTest, LosingFocusPausesOnlyAGameInPlay) {
  struct Case {
    const char* moves;
    bool paused;
  };
  const Case cases[] = {
      {"focus:off", true},
      {"focus:off focus:on", true},  // gaining focus does nothing
      {"R R D focus:off", false},    // the win panel is open
      {"L wait:1.2 focus:off", false},
      {"click:pause focus:off", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    const SceneRun r = scene(2, c.moves);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.json["isPaused"], c.paused);
  }
}

TEST_F(SceneModeTest, ASlowDeviceIsOfferedToTurnShadowsOff) {
  // At 15 frames per second the warning opens 5 s after the bars appear.
  SceneRun r = scene(2, "wait:4", {"--fps", "15"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(r.has_panel("warning"));
  r = scene(2, "wait:6", {"--fps", "15"});
  EXPECT_TRUE(r.has_panel("warning"));
  EXPECT_TRUE(r.json["isPaused"]);
  EXPECT_EQ(r.json["timeScale"], 1.0) << "the warning stops the characters, not time";
  EXPECT_FALSE(r.has_panel("top"));

  for (const char* answer : {"click:okWarning", "click:closeWarning", "back"}) {
    SCOPED_TRACE(answer);
    r = scene(2, std::string("wait:6 ") + answer + " wait:2", {"--fps", "15"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(r.has_panel("warning")) << "gone for the rest of the scene";
    EXPECT_FALSE(r.json["isPaused"]);
    EXPECT_TRUE(r.has_panel("top"));
  }
  // At 60 frames per second it never opens.
  r = scene(2, "wait:8");
  EXPECT_FALSE(r.has_panel("warning"));
}

TEST_F(SceneModeTest, TheSlowDeviceWarningWaitsUntilNoOtherPanelIsUp) {
  // At 15 frames per second the warning is due 5 s after the start; each case keeps another panel
  // up past that, then (or not) lets it go.
  struct Case {
    const char* name;
    std::string moves;
    const char* up;  // the panel still shown afterwards, or ""
    bool warning;
    bool shadows = true;  // afterwards
  };
  const Case cases[] = {
      {"over the win panel: not shown", "R R D wait:6", "win", false},
      // Leaving the level at 15 frames a second gives shadows up: there is nothing left to ask.
      {"the level played again: shadows already off", "R R D wait:6 click:winRestart wait:6", "", false, false},
      {"over the level select: not shown", "click:levelSelect wait:6", "levelSelect", false},
      {"the level select closed: shown", "click:levelSelect wait:6 click:closeLevelSelect wait:1", "", true},
      {"over the settings: not shown", "click:pause click:settings wait:6", "settings", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const SceneRun r = scene(2, c.moves, {"--fps", "15"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.json["scene"], "Level3");
    EXPECT_EQ(r.has_panel("warning"), c.warning);
    EXPECT_EQ(r.json["shadowOnOff"], c.shadows);
    if (*c.up) {
      EXPECT_TRUE(r.has_panel(c.up)) << c.up;
    }
    if (c.warning) {
      const auto& panels = r.json["layout"]["panels"];
      EXPECT_EQ(std::count_if(panels.begin(), panels.end(), [](const auto& p) { return p["kind"] == "modal"; }), 1)
          << "the warning alone: " << panels.dump();
    }
  }
}

TEST_F(SceneModeTest, TheFrameRateVerdictGivesShadowsUpBelowTheLimit) {
  struct Case {
    const char* fps;
    bool shadowsBefore;
    bool supportAfter, shadowsAfter;
  };
  const Case cases[] = {{"23", true, false, false}, {"24", true, true, true}, {"23", false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, shadows " << c.shadowsBefore);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    game::GameAA earlier;
    earlier.supportsShadow = true;
    earlier.shadowOnOff = c.shadowsBefore;
    save(earlier);
    // Play a while, then leave the level: the change applies the verdict and saves it.
    const SceneRun r = scene(2, "wait:3 L wait:1.2 click:goRestart", {"--fps", c.fps});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto entry = saved();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->supportsShadow, c.supportAfter);
    EXPECT_EQ(entry->shadowOnOff, c.shadowsAfter);
  }
}

TEST_F(SceneModeTest, TheLayoutTellsWherePanelsBoardAndCharactersStandOnTheScreenOfTheSizeAsked) {
  const SceneRun r = scene(2, "click:pause", {"--size", "720x1280"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto& layout = r.json["layout"];
  EXPECT_EQ(layout["screen"]["width"], 720.0);
  EXPECT_EQ(layout["screen"]["height"], 1280.0);
  const auto& free = layout["free"];
  EXPECT_EQ(free["width"], 720.0) << "the bars span the screen";
  EXPECT_GT(free["y"], 0.0) << "over the bottom bar";
  EXPECT_LT(free["y"].get<double>() + free["height"].get<double>(), 1280.0) << "under the top bar";
  ASSERT_EQ(layout["panels"].size(), 1u) << "the bars have slid away under the pause panel";
  EXPECT_EQ(layout["panels"][0]["name"], "PausePanel");
  EXPECT_EQ(layout["panels"][0]["kind"], "modal");
  EXPECT_LE(layout["panels"][0]["width"], 720.0);
  EXPECT_TRUE(layout["board"].is_object());
  ASSERT_EQ(layout["characters"].size(), 2u);
  EXPECT_TRUE(layout["characters"][0]["standing"]);
}

TEST_F(SceneModeTest, BadScriptsAndCatalogueRequestsEndWithStatusTwo) {
  struct Case {
    int level;
    const char* moves;
    const char* error;
    std::vector<std::string> extra;
  };
  const Case cases[] = {
      {0, "click:frobnicate", "token 1 \"click:frobnicate\": no button is named \"frobnicate\"", {}},
      {0, "R click:", "token 2 \"click:\": no button is named \"\"", {}},
      {0, "R backk", "token 2 \"backk\": unknown token", {}},
      {0, "focus:maybe", "unknown token", {}},
      {0, "wait:-2", "outside 0 to 600 s", {}},
      {3, "", "--level 3: the catalogue in", {}},
      {0, "", "--size \"720by1280\" is not WIDTHxHEIGHT with sides of 64 to 16384 pixels", {"--size", "720by1280"}},
      {0, "", "--size \"32x1280\" is not WIDTHxHEIGHT", {"--size", "32x1280"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    const SceneRun r = scene(c.level, c.moves, c.extra);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

}  // namespace
