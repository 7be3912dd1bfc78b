// The level scenes laid out on six screen shapes, from a tall phone to a wide one, in every state a
// player reaches: no two panels or banners that show overlap unless one belongs to the other, each
// lies inside the screen, the board and the standing characters lie inside the free rectangle the
// bars and the banner strip leave, and story bubbles cover neither a character nor each other.
#include "SceneFixture.h"

#include "game/level/LayoutReadout.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/LevelsManager.h"
#include "game/services/AdsManager.h"
#include "game/state/LevelFile.h"
#include "platform/host/Engine.h"

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <tuple>

namespace {

using game::LevelSession;
using game::MoveDir;
using game::ScreenBox;
namespace fs = std::filesystem;

struct Shape {
  int width;
  int height;
};

struct State {
  const char* name;
  const char* catalogue;  // tests/fixtures/levels/<catalogue>
  int level;
  std::function<void(LevelSession&)> play;
  bool videoReady = false;  // a rewarded video is ready (the offer comes with the hint and game-over panels)
};

void PrintTo(const Shape& shape, std::ostream* out) {
  *out << shape.width << "x" << shape.height;
}
void PrintTo(const State& state, std::ostream* out) {
  *out << state.name;
}

constexpr Shape kShapes[] = {{720, 1280}, {1080, 2340}, {1280, 720}, {1600, 900}, {1920, 1080}, {2340, 1080}};

void restart_three_times(LevelSession& s) {
  for (int i = 0; i < 3; ++i) s.click("restart");
}

void fall(LevelSession& s) {
  s.swipe(MoveDir::Up);  // on the menus catalogue's small level Zada steps off the board
  s.wait(1.6);
}

void win_short_level(LevelSession& s) {
  for (MoveDir d : {MoveDir::Right, MoveDir::Right, MoveDir::Down}) s.swipe(d);
}

// The catalogues (tests/fixtures/levels): "scene" 0 a corridor with the first tutorial line, 1 a
// corridor, 2 the short level won by R R D and the last; "menus" twenty small levels, the fourth
// with story lines; "content" the game's own levels.
const State kStates[] = {
    {"LevelStart", "scene", 1, [](LevelSession&) {}},
    {"StageBanner", "scene", 1, [](LevelSession& s) { s.wait(1.5); }},
    {"Tutorial", "scene", 0, [](LevelSession& s) { s.wait(1.5); }},
    {"Story", "menus", 3, [](LevelSession& s) { s.wait(7.2); }},
    {"StoryOfTheFirstLevel", "content", 0, [](LevelSession& s) { s.wait(10.0); }},
    // The game's deepest boards, whose front rows the bottom bar once hid.
    {"Level21", "content", 20, [](LevelSession& s) { s.wait(1.5); }},
    {"Level41", "content", 40, [](LevelSession& s) { s.wait(1.5); }},
    {"Level71", "content", 70, [](LevelSession& s) { s.wait(1.5); }},
    {"Level100", "content", 99, [](LevelSession& s) { s.wait(1.5); }},
    {"Pause", "scene", 1, [](LevelSession& s) { s.click("pause"); }},
    {"Settings", "scene", 1,
     [](LevelSession& s) {
       s.click("pause");
       s.click("settings");
     }},
    {"Credits", "scene", 1,
     [](LevelSession& s) {
       s.click("pause");
       s.click("credits");
     }},
    {"ResetConfirmation", "scene", 1,
     [](LevelSession& s) {
       s.click("pause");
       s.click("reset");
     }},
    {"LevelSelect", "menus", 12, [](LevelSession& s) { s.click("levelSelect"); }},
    {"HintOffer", "scene", 1, restart_three_times},
    {"VideoOffer", "scene", 1, restart_three_times, true},
    {"GameOver", "menus", 2, fall},
    {"GameOverWithVideo", "menus", 2, fall, true},
    {"Win", "scene", 2, win_short_level},
    {"Medal", "scene", 0,
     [](LevelSession& s) {
       for (int i = 0; i < 11; ++i) s.swipe(MoveDir::Right);
     }},
    {"Final", "scene", 2,
     [](LevelSession& s) {
       win_short_level(s);
       s.click("next");
       s.wait(0.5);
     }},
};

std::string describe(const ScreenBox& b) {
  return fmt::format("{} ({}, {} {}×{})", b.name, b.rect.min.x, b.rect.min.y, b.rect.size().x, b.rect.size().y);
}

// Overlap of more than a pixel each way; rectangles that only touch do not overlap.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
  constexpr float kSlack = 1.0f;
  return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
         std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool inside(const platform::Rect& inner, const platform::Rect& outer) {
  constexpr float kSlack = 1.0f;
  return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
         inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

bool related(const ScreenBox& a, const ScreenBox& b) {
  return a.parent == b.name || b.parent == a.name;
}

class ScreenLayoutTest : public scene_test::SceneFixture,
                         public ::testing::WithParamInterface<std::tuple<State, Shape>> {
 protected:
  void TearDown() override {
    session.reset();
    game::AdsManager::isAdAvailable = false;
    SceneFixture::TearDown();
  }

  game::LayoutReadout play() {
    const auto& [state, shape] = GetParam();
    const std::string_view name = state.catalogue;
    game::LevelCatalogue catalogue = game::read_level_catalogue(
        name == "content" ? fs::path(ZR_SOURCE_DIR) / "content" / "levels" : scene_test::catalogue(name));
    EXPECT_TRUE(catalogue) << catalogue.error;
    game::GameAA base;
    base.levels = std::move(catalogue.levels);
    base.currentLevelID = state.level;
    base.language = "English";
    game::unlock_through(base, state.level);
    save(base);
    game::LevelSessionOptions options;
    options.saveFolder = dir;
    options.screenWidth = shape.width;
    options.screenHeight = shape.height;
    session = std::make_unique<LevelSession>(options);
    EXPECT_TRUE(session->enter(game::current_level_scene(base)));
    game::AdsManager::isAdAvailable = state.videoReady;
    state.play(*session);
    session->wait(1.0);  // every slide comes to rest
    return game::ReadLayout(session->world());
  }

  std::unique_ptr<LevelSession> session;
};

TEST_P(ScreenLayoutTest, PanelsKeepApartInsideTheScreenAndTheBoardStaysInTheFreeRectangle) {
  platform::log::set_stderr(false);
  const game::LayoutReadout layout = play();
  platform::log::set_stderr(true);
  const platform::Rect screen{platform::Vec2(0.0f), layout.screen};
  for (std::size_t i = 0; i < layout.panels.size(); ++i) {
    const ScreenBox& a = layout.panels[i];
    EXPECT_TRUE(inside(a.rect, screen)) << describe(a) << " runs off the screen";
    for (std::size_t j = i + 1; j < layout.panels.size(); ++j) {
      const ScreenBox& b = layout.panels[j];
      EXPECT_FALSE(overlap(a.rect, b.rect) && !related(a, b)) << describe(a) << " overlaps " << describe(b);
    }
  }
  if (session->controller()) {
    ASSERT_TRUE(layout.board) << "a level scene frames its board";
    EXPECT_TRUE(inside(*layout.board, layout.free))
        << "the board " << describe({"board", *layout.board, "", ""}) << " leaves the free rectangle "
        << describe({"free", layout.free, "", ""});
    ASSERT_EQ(layout.characters.size(), 2u);
  }
  for (const game::LayoutReadout::Figure& c : layout.characters) {
    if (!c.standing || !layout.board) continue;
    EXPECT_TRUE(inside(c.box.rect, layout.free)) << describe(c.box) << " leaves the free rectangle";
    for (const ScreenBox& bubble : layout.bubbles)
      EXPECT_FALSE(overlap(bubble.rect, c.box.rect))
          << "a bubble " << describe(bubble) << " covers " << describe(c.box);
  }
  for (std::size_t i = 0; i < layout.bubbles.size(); ++i) {
    EXPECT_TRUE(inside(layout.bubbles[i].rect, screen)) << describe(layout.bubbles[i]) << " runs off the screen";
    for (std::size_t j = i + 1; j < layout.bubbles.size(); ++j)
      EXPECT_FALSE(overlap(layout.bubbles[i].rect, layout.bubbles[j].rect))
          << describe(layout.bubbles[i]) << " overlaps " << describe(layout.bubbles[j]);
  }
}

std::string case_name(const ::testing::TestParamInfo<std::tuple<State, Shape>>& info) {
  const State& state = std::get<0>(info.param);
  const Shape& shape = std::get<1>(info.param);
  return fmt::format("{}_{}x{}", state.name, shape.width, shape.height);
}

INSTANTIATE_TEST_SUITE_P(StatesAndShapes, ScreenLayoutTest,
                         ::testing::Combine(::testing::ValuesIn(kStates), ::testing::ValuesIn(kShapes)), case_name);

}  // namespace
