// A level session on the fixture catalogue (tests/fixtures/levels/scene; level 2 is the short
// level R R D, the last), entered, for the tests that play it with keys, a gamepad and the menus.
#pragma once

#include "../level/SceneFixture.h"

#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/LevelsManager.h"

#include <memory>

namespace access_test {

class AccessSession : public scene_test::SceneFixture {
 public:
  void SetUp() override {
    SceneFixture::SetUp();
    platform::log::set_stderr(false);
  }
  void TearDown() override {
    session.reset();
    platform::log::set_stderr(true);
    SceneFixture::TearDown();
  }

  game::LevelSession& open(int level) {
    session.reset();
    game::LevelCatalogue catalogue = game::read_level_catalogue(scene_test::catalogue());
    EXPECT_TRUE(catalogue) << catalogue.error;
    game::GameAA base;
    base.levels = std::move(catalogue.levels);
    base.currentLevelID = level;
    game::unlock_through(base, level);
    save(base);
    game::LevelSessionOptions options;
    options.saveFolder = dir;
    session = std::make_unique<game::LevelSession>(options);
    EXPECT_TRUE(session->enter(game::current_level_scene(base)));
    return *session;
  }
  game::LevelsManager& controller() { return *session->controller(); }
  bool shown(const platform::ObjRef& panel) const { return panel.get() && panel.get()->active_in_hierarchy(); }

  std::unique_ptr<game::LevelSession> session;
};

}  // namespace access_test
