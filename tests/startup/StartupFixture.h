// The startup scenes in a headless engine: a save in a scratch folder, a small catalogue of level
// files, stand-in level scenes that only say they were loaded, and a scripted online layer.
#pragma once

#include "game/startup/IntroOnline.h"
#include "game/startup/StartupScenes.h"
#include "game/state/GameSetup.h"
#include "tests/setup/SetupFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace game::test {

// The online layer as a test wants it: a sign-in that answers at once, a games-service player,
// and a record of what the intro asked.
class ScriptedOnline : public IntroOnline {
 public:
  std::string userId = "user-1";
  std::string playerId = "player-1";
  bool authenticated = true;
  int signIns = 0;
  int cloudLoads = 0;
  std::function<void()> token;
  std::function<void(const std::string&)> message;

  void SignIn(const std::string&, const std::string&, std::function<void(const std::string&)> signedIn) override {
    ++signIns;
    signedIn(userId);
  }
  void LoadCloudCopy(const std::string&, const std::string&) override { ++cloudLoads; }
  void ListenForMessages(std::function<void()> t, std::function<void(const std::string&)> m) override {
    token = std::move(t);
    message = std::move(m);
  }
  bool Authenticated() const override { return authenticated; }
  std::string PlayerId() const override { return playerId; }
};

class StartupFixture : public SetupFixture {
 protected:
  void SetUp() override {
    SetupFixture::SetUp();
    engine().device().pin_network_reachable(false);
    engine().random().set_seed(7);
    const std::filesystem::path levels = scratch_.path() / "levels";
    std::filesystem::create_directories(levels);
    // Three levels of two scenes, named as the catalogue names them: the smallest playable board.
    for (const char* name : {"Level1-0", "Level1-1", "Level2-2"}) {
      const std::string file = std::string(name).substr(7) + ".json";
      std::ofstream(levels / file) << R"({"name": ")" << name
                                   << R"(", "tiles": [{"type": "StartRight", "pos": [0, 0, 0]}, )"
                                   << R"({"type": "EndLeft", "pos": [1, 0, 0]}], "hints": ["Up"]})";
    }
    content_.levels = levels;
    content_.posters = {"Poster0", "Poster1", "Poster2"};
    for (const char* scene : {"Level1", "Level2", "Level3"}) {
      const std::string name = scene;
      engine().scenes().register_scene(name, static_cast<int>(name.back() - '0'),
                                       [name](platform::World& w) { w.create("LevelScene:" + name); });
    }
  }

  void register_startup() { register_startup_scenes(engine().scenes(), content_); }
  // Starts the game as the host does: the first scene at once, before any frame.
  void start_game(int catalogueSize = 3) {
    register_startup();
    engine().scenes().load(kIntroScenePosition);
    // A small catalogue: the fixture's files fill it whole.
    if (auto* setup = world().find_component<GameSetup>()) setup->totalLevels = catalogueSize;
  }
  const std::string& scene() { return engine().scenes().active_name(); }
  void run_seconds(double s) { host_.run_seconds(s); }

  StartupContent content_;
};

}  // namespace game::test
