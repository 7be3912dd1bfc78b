// Rewarded videos: which source a seeded draw prefers, when a hint is granted (finished and
// skipped videos of the placement, the ad's reward event; never a failed video), and the panels.
#include "game/services/AdsManager.h"
#include "platform/device/Random.h"
#include "platform/host/HeadlessHost.h"
#include "platform/online/HouseVideoSource.h"
#include "platform/ui/Button.h"
#include "tests/services/ServicesFixture.h"

using namespace game;
using platform::LogLevel;
using platform::VideoResult;

namespace {

constexpr double kClipSeconds = 2.0;
constexpr double kPlacementSkippableAfter = 0.5;

// Stands in for the level controller: counts the calls it gets by name.
class FakeLevelController : public platform::Component {
 public:
  FakeLevelController() {
    publish("CloseAdPanel", [this] { ++closeAdPanel; });
  }
  int closeAdPanel = 0;
};

// The first draw of a seed at or above 0.5 (`high`) or below it.
std::uint32_t SeedDrawing(bool high) {
  // Tries seeds from 1 upwards until the first draw lands on the wanted side. This works only
  // while the click is the first thing in the scene to draw from the random service; an earlier
  // draw would shift the choice.
  for (std::uint32_t seed = 1;; ++seed) {
    platform::Random r(seed);
    if ((r.value() >= AdsManager::kPreferAdFrom) == high) return seed;
  }
}

// One level scene with both sources.
struct AdScene {
  explicit AdScene(std::uint32_t seed, bool adHasClip = true, bool placementHasClip = true)
      : random(world, seed), adClip(adHasClip), placementClip(placementHasClip) {
    platform::HouseVideoOptions a;
    a.name = "promotion";
    // The clip flag is read on each call, so a test can make a clip appear or vanish after the
    // scene is built. The lambda captures the scene itself, which therefore must not be moved.
    a.find_clip = [this]() -> std::optional<platform::HouseClip> {
      if (!adClip) return std::nullopt;
      return platform::HouseClip{"video/intro", kClipSeconds};
    };
    // Loading takes no time, so two frames at the end of the constructor are enough to make a
    // source ready.
    a.load_seconds = 0.0;
    platform::HouseVideoOptions p;
    p.name = "replay";
    p.find_clip = [this]() -> std::optional<platform::HouseClip> {
      if (!placementClip) return std::nullopt;
      return platform::HouseClip{"solution/Level1-0", kClipSeconds};
    };
    p.load_seconds = 0.0;
    p.skippable_after = kPlacementSkippableAfter;
    p.reload_after_show = true;
    p.needs_initialise = true;
    ad = std::make_unique<platform::HouseVideoSource>(world, a);
    placement = std::make_unique<platform::HouseVideoSource>(world, p);
    sources.rewarded_ad = ad.get();
    sources.rewarded_placement = placement.get();
    // The sources are provided before the manager is created and before the first frame, so they
    // are in place when it starts.
    world.provide<platform::VideoAdSources>(&sources);

    controller = &world.create("LevelManager").add_component<FakeLevelController>();
    panel = &world.create("AdPanel");
    closeButton = &world.create("AdClose", panel);
    offer = &world.create("AdButton", panel).add_component<platform::Button>();
    manager = &world.create("Ads").add_component<AdsManager>();
    // The references are set before any frame runs, so the manager has them by the time it starts.
    manager->button = offer->ref_as(offer);
    manager->panel = panel->ref();
    manager->closeButton = closeButton->ref();
    host.run_frames(2);  // start, load, ready
  }
  // The objects go first, while the services their OnDestroy reaches still exist.
  ~AdScene() { world.clear(); }

  // Declared first and so destroyed last: the host, the random service and both sources are built
  // on this world.
  platform::World world;
  platform::HeadlessHost host{world};
  platform::Random random;
  bool adClip;
  bool placementClip;
  std::unique_ptr<platform::HouseVideoSource> ad;
  std::unique_ptr<platform::HouseVideoSource> placement;
  platform::VideoAdSources sources;
  FakeLevelController* controller = nullptr;
  platform::GameObject* panel = nullptr;
  platform::GameObject* closeButton = nullptr;
  platform::Button* offer = nullptr;
  AdsManager* manager = nullptr;
};

class AdsManagerTest : public test::ServicesFixture {
 protected:
  // The hint count is shared by all tests, so each begins at 2; a result of 3 then means exactly
  // one hint was granted.
  AdsManagerTest() { GameManager::AA().availableHints = 2; }
  static int Hints() { return GameManager::AA().availableHints; }
  // The hints in the save file.
  int SavedHints() {
    const GameAA now = GameManager::AA();
    // The values in memory are wiped before loading, so the number read can only come from the
    // file. They are put back afterwards, and -1 stands for a file that did not load.
    GameManager::AA(GameAA{});
    const bool loaded = DataManager::Load() == platform::EntryLoad::Loaded;
    const int saved = loaded ? GameManager::AA().availableHints : -1;
    GameManager::AA(now);
    return saved;
  }
};

TEST_F(AdsManagerTest, TheDrawPicksTheSourceAndFallsBackToTheOther) {
  struct Case {
    const char* name;
    bool high;
    bool adReady;
    bool placementReady;
    const char* shown;  // nullptr: none
  } cases[] = {
      {"both ready, r < 0.5", false, true, true, "replay"},
      {"both ready, r >= 0.5", true, true, true, "promotion"},
      {"only the placement, r >= 0.5", true, false, true, "replay"},
      {"only the ad, r < 0.5", false, true, false, "promotion"},
      {"none ready", true, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdScene scene(SeedDrawing(c.high), c.adReady, c.placementReady);
    EXPECT_EQ(AdsManager::isAdAvailable, c.adReady || c.placementReady);
    scene.offer->click();
    // An empty string means that neither source is playing, which matches the case with no
    // expected name.
    const std::string shown = scene.ad->playing() ? "promotion" : scene.placement->playing() ? "replay" : "";
    EXPECT_EQ(shown, c.shown ? c.shown : "");
  }
}

TEST_F(AdsManagerTest, TheSourcesAreAskedAsTheirNetworksWant) {
  AdScene scene(1);
  EXPECT_TRUE(scene.placement->initialised());
  EXPECT_EQ(scene.placement->unit(), "rewardedVideo");
  EXPECT_EQ(scene.ad->keywords(), std::vector<std::string>{"game"});
}

TEST_F(AdsManagerTest, AvailabilityStartsFalseAndOnlyTurnsTrue) {
  // The flag is static and outlives a scene. Setting it to true first shows that the manager's
  // start resets it.
  AdsManager::isAdAvailable = true;
  AdScene scene(1, false, false);
  EXPECT_FALSE(AdsManager::isAdAvailable);
  scene.adClip = true;
  scene.ad->load("unit", {});
  scene.host.run_frames(2);
  EXPECT_TRUE(AdsManager::isAdAvailable);
  scene.offer->click();  // r decides nothing: only the ad is ready
  // Playing the clip to its end uses up the ad, so the source is no longer ready while the flag
  // stays true.
  scene.host.run_seconds(kClipSeconds + 0.1);
  EXPECT_FALSE(scene.ad->is_ready());
  EXPECT_TRUE(AdsManager::isAdAvailable) << "nothing turns it back before the next start";
}

TEST_F(AdsManagerTest, PlacementVideosGiveAHintWhenFinishedOrSkippedButNotWhenFailed) {
  struct Case {
    const char* name;
    std::function<void(AdScene&)> play;
    int hints;
  } cases[] = {
      {"finished", [](AdScene& s) { s.host.run_seconds(kClipSeconds + 0.1); }, 3},
      {"skipped",
       [](AdScene& s) {
         // Skipping is allowed from 0.5 s and the clip lasts 2 s, so at 0.6 s the video can be
         // skipped and has not finished by itself.
         s.host.run_seconds(kPlacementSkippableAfter + 0.1);
         s.placement->skip();
         s.host.run_frames(1);
       },
       3},
      {"failed", [](AdScene& s) { s.host.run_frames(1); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManager::AA().availableHints = 2;
    // Writes the starting count of 2 to the file, so the failed case, which grants nothing, does
    // not read the 3 saved by an earlier case.
    ASSERT_TRUE(DataManager::Save());
    AdScene scene(SeedDrawing(false), false, true);
    // The source became ready while the clip was still there, so the click does start it and the
    // failure comes from playing, not from a missing offer.
    if (std::string(c.name) == "failed") scene.placementClip = false;  // gone by the time it plays
    scene.offer->click();
    c.play(scene);
    EXPECT_EQ(Hints(), c.hints);
    EXPECT_EQ(SavedHints(), c.hints);
  }
  EXPECT_TRUE(captured.contains(LogLevel::Warning, "failed to play; no hint was given"));
}

TEST_F(AdsManagerTest, TheRewardedAdGivesAHintOnlyThroughItsRewardEvent) {
  {
    // The inner block ends this scene before the next one is built. Its ad is closed after 1 s of
    // a 2 s clip, so the reward event has not come.
    AdScene scene(SeedDrawing(true));
    scene.offer->click();
    ASSERT_TRUE(scene.ad->playing());
    scene.host.run_seconds(kClipSeconds / 2);
    scene.ad->close();  // closed before the reward
    scene.host.run_frames(1);
    EXPECT_EQ(Hints(), 2);
  }
  AdScene scene(SeedDrawing(true));
  scene.offer->click();
  scene.host.run_seconds(kClipSeconds + 0.1);
  EXPECT_EQ(Hints(), 3);
  EXPECT_EQ(SavedHints(), 3);
}

TEST_F(AdsManagerTest, AnOfferFromTheHintPanelHidesWithoutClosingTheControllersPanel) {
  AdScene scene(SeedDrawing(false));
  // An inactive close button is what tells the manager that the offer came from the hint panel.
  // The next test leaves it active and expects one call to the controller.
  scene.closeButton->set_active(false);  // opened from the hint panel
  scene.offer->click();
  scene.host.run_seconds(kClipSeconds + 0.1);
  EXPECT_FALSE(scene.panel->active_self());
  EXPECT_EQ(scene.controller->closeAdPanel, 0);
  EXPECT_EQ(Hints(), 3);
  EXPECT_EQ(SavedHints(), 3);
}

TEST_F(AdsManagerTest, AnOfferOpenedOnItsOwnAlsoClosesTheControllersPanel) {
  AdScene scene(SeedDrawing(false));
  scene.offer->click();
  scene.host.run_seconds(kClipSeconds + 0.1);
  EXPECT_FALSE(scene.panel->active_self());
  EXPECT_EQ(scene.controller->closeAdPanel, 1);
  EXPECT_EQ(Hints(), 3);
}

TEST_F(AdsManagerTest, ARewardThatArrivesAfterTheSceneHasGoneStillGivesTheHint) {
  AdScene scene(SeedDrawing(false), false, true);
  scene.offer->click();
  // The manager goes while the video is still playing, but the source and the controller remain.
  // The hint must still be counted, while the controller is left alone.
  scene.world.destroy(scene.manager->object());
  scene.host.run_seconds(kClipSeconds + 0.1);
  EXPECT_EQ(Hints(), 3);
  EXPECT_EQ(scene.controller->closeAdPanel, 0);
}

}  // namespace
