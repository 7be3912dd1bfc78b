// Scene loading: what goes and what stays, when the switch happens, background loads, bad names.
#include "SceneFixture.h"

#include <functional>
#include <map>

using namespace platform;
using scenetest::Noter;

namespace {

// Checks scene switching by registering four small scenes and watching which objects live, which
// builders run and what is announced. A load asked before any frame takes effect at once; later
// ones are held until the end of a frame, where the old scene is torn down, the new one built and
// the loaded event sent. Builders, components and the event subscriber write to one shared
// journal, so tests can compare the order of those steps. Tests add their own content to a scene
// through a hook that its builder looks up by name.
class ScenesTest : public scenetest::SceneFixture {
 protected:
  ScenesTest() {
    const char* names[] = {"Intro", "Level1", "Level2", "Final"};
    for (int position = 0; position < 4; ++position) {
      // The builder runs long after this loop has ended, so it captures its own copy of the name.
      const std::string name = names[position];
      scenes.register_scene(name, position, [this, name](World& w) {
        ++builds[name];
        journal.events.push_back("build " + name);
        w.create(name + "Root").add_component<Noter>(journal, name);
        // The hook is looked up when the scene is built, not when it is registered, so a test can
        // still set one after the fixture is constructed. It runs after the scene root exists.
        if (const auto hook = hooks.find(name); hook != hooks.end()) hook->second(w);
      });
    }
    scenes.scene_loaded().subscribe([this](const SceneInfo& scene) {
      loaded.push_back(scene);
      journal.events.push_back("loaded " + scene.name);
    });
  }

  std::map<std::string, int> builds;
  std::map<std::string, std::function<void(World&)>> hooks;
  std::vector<SceneInfo> loaded;
};

TEST_F(ScenesTest, TheFirstLoadBeforeAnyFrameStartsTheSceneAtOnce) {
  // With no scene loaded the position is -1, which cannot clash with a registered one because
  // negative positions are refused.
  EXPECT_EQ(scenes.active_position(), -1);
  scenes.load("Intro");
  EXPECT_EQ(scenes.active_name(), "Intro");
  EXPECT_EQ(scenes.active_position(), 0);
  EXPECT_NE(world.find("IntroRoot"), nullptr);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].name, "Intro");
  EXPECT_EQ(loaded[0].position, 0);
  EXPECT_FALSE(scenes.switch_pending());
}

TEST_F(ScenesTest, LoadingReplacesTheSceneAndKeepsOnlyWhatIsMarkedToOutliveIt) {
  scenes.load("Intro");
  // Once a frame has run, loads are no longer immediate, which the checks inside the loop depend
  // on.
  host.run_frames(1);
  GameObject& services = world.create("Services");
  services.set_outlives_scene(true);
  GameObject& channel = world.create("Channel", &services);
  services.add_component<Noter>(journal, "services");

  struct Case {
    const char* name;
    int position;
    bool by_position;
  };
  // The cases form a chain, each starting from the scene the last one left. They mix names with
  // positions and return to Intro, so a scene is also built a second time after it was destroyed.
  const Case cases[] = {{"Level1", 1, false}, {"Level2", 2, true}, {"Intro", 0, true}, {"Final", 3, false}};
  std::string previous = "Intro";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* old_root = world.find(previous + "Root");
    ASSERT_NE(old_root, nullptr);
    const ObjRef old_ref = old_root->ref();
    const ObjRef old_child = world.create("Tile", old_root).ref();
    // A root object that belongs to no scene root and carries no mark; it must go as well, so
    // membership does not depend on being created by the builder.
    const ObjRef stray = world.create("Stray").ref();
    // Only a root's mark counts: a marked child goes with its scene root.
    world.create("MarkedChild", old_root).set_outlives_scene(true);
    // Cleared just before the request, so the counts and the order checked below belong to this
    // switch alone.
    loaded.clear();
    journal.events.clear();

    if (c.by_position) {
      scenes.load(c.position);
    } else {
      scenes.load(c.name);
    }
    EXPECT_EQ(scenes.active_name(), previous);  // between frames: waits for the end of the next one
    EXPECT_TRUE(scenes.switch_pending());
    host.run_frames(1);

    EXPECT_FALSE(old_ref.alive());
    EXPECT_FALSE(old_child.alive());
    EXPECT_FALSE(stray.alive());
    EXPECT_EQ(world.find("MarkedChild"), nullptr);
    EXPECT_EQ(journal.count(previous + ":OnDestroy"), 1u);
    EXPECT_EQ(world.find("Services"), &services);
    EXPECT_EQ(world.find("Channel"), &channel);
    EXPECT_NE(world.find(std::string(c.name) + "Root"), nullptr);
    EXPECT_EQ(scenes.active_name(), c.name);
    EXPECT_EQ(scenes.active_position(), c.position);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, c.name);
    EXPECT_EQ(loaded[0].position, c.position);
    // The event comes after the builder.
    EXPECT_EQ(journal.events.back(), std::string("loaded ") + c.name);
    // The entry before the announcement is the new root's OnEnable, so a subscriber finds the
    // scene's root already enabled.
    EXPECT_EQ(journal.events[journal.events.size() - 2], std::string(c.name) + ":OnEnable");
    previous = c.name;
  }
  EXPECT_EQ(journal.count("services:OnDestroy"), 0u);
  EXPECT_EQ(world.object_count(), 3u);  // Services, Channel, FinalRoot
  EXPECT_EQ(errors(), 0);
}

TEST_F(ScenesTest, ALoadAskedInUpdateHappensAtTheEndOfThatFrame) {
  // The asker of Level1 asks for Level2 in its second Update; a later component and a delayed
  // call of the same frame still run on Level1.
  struct Asker : Component {
    scenetest::Journal* journal = nullptr;
    int updates = 0;
    void Update() override {
      journal->events.push_back("asker:Update");
      if (++updates == 2) world().service<Scenes>().load("Level2");
    }
  };
  struct Later : Component {
    scenetest::Journal* journal = nullptr;
    Later() {
      // The pointer is read when the message arrives, not here, so it is enough that the hook sets
      // it right after adding the component.
      publish("Ping", [this] { journal->events.push_back("later:Ping"); });
    }
    void Update() override { journal->events.push_back("later:Update in " + world().service<Scenes>().active_name()); }
  };
  hooks["Level1"] = [this](World& w) {
    // The asker is created before the later component, and the expected journal has their updates
    // in that order. Swapping the two would no longer show an Update that follows the request.
    w.create("Asker").add_component<Asker>().journal = &journal;
    auto& later = w.create("Later").add_component<Later>();
    later.journal = &journal;
    // With frames of a sixtieth of a second, 0.025 s falls after the first frame's 0.017 s and
    // before the second's 0.033 s.
    later.invoke("Ping", 1.5 / 60.0);  // due in the asker's second frame
  };
  scenes.load("Level1");
  host.run_frames(1);
  journal.events.clear();

  host.run_frames(1);
  // The whole frame finishes first, delayed call included. Then the old root is disabled and
  // destroyed, the builder runs, the new root is enabled and the event is sent.
  EXPECT_EQ(journal.events,
            (std::vector<std::string>{"asker:Update", "later:Update in Level1", "later:Ping", "Level1:OnDisable",
                                      "Level1:OnDestroy", "build Level2", "Level2:OnEnable", "loaded Level2"}));
  EXPECT_EQ(scenes.active_name(), "Level2");
  EXPECT_EQ(world.find("Asker"), nullptr);
}

TEST_F(ScenesTest, TheLastRequestOfAFrameWins) {
  scenes.load("Intro");
  host.run_frames(1);
  scenes.load("Level1");
  scenes.load("Level2");
  scenes.load(3);
  host.run_frames(1);
  EXPECT_EQ(scenes.active_name(), "Final");
  // The index operator inserts 0 for a scene that was never built, so the sum is 0 when both
  // superseded requests were dropped.
  EXPECT_EQ(builds["Level1"] + builds["Level2"], 0);
  EXPECT_EQ(loaded.size(), 2u);
  // Further frames would show a superseded request that had been queued instead of dropped, or
  // Final being built again.
  host.run_frames(3);
  EXPECT_EQ(builds["Final"], 1);
}

TEST_F(ScenesTest, LoadsAskedWhileASceneIsBuiltOrAnnouncedWaitForTheNextFrame) {
  hooks["Intro"] = [this](World&) { scenes.load("Level1"); };
  // This second subscriber asks for a load from inside the announcement, while the Intro hook asks
  // from inside a builder. Neither may switch on the spot, or one scene would be replaced while it
  // is still being set up.
  scenes.scene_loaded().subscribe([this](const SceneInfo& scene) {
    if (scene.name == "Level1") scenes.load("Level2");
  });
  scenes.load("Intro");  // before the first frame: Intro at once, its own request waits
  EXPECT_EQ(scenes.active_name(), "Intro");
  host.run_frames(1);
  EXPECT_EQ(scenes.active_name(), "Level1");
  host.run_frames(1);
  EXPECT_EQ(scenes.active_name(), "Level2");
  host.run_frames(2);
  EXPECT_EQ(loaded.size(), 3u);
  EXPECT_EQ(builds["Level2"], 1);
}

TEST_F(ScenesTest, ObjectsMadeWhileTheOldSceneUnloadsGoWithIt) {
  struct Litterer : Component {
    // Creates an object in the middle of the teardown, after the set of objects to remove could
    // already have been settled.
    void OnDestroy() override { world().create("Debris"); }
  };
  hooks["Level1"] = [](World& w) { w.create("Litter").add_component<Litterer>(); };
  scenes.load("Level1");
  scenes.load("Level2");
  host.run_frames(1);
  EXPECT_EQ(scenes.active_name(), "Level2");
  EXPECT_EQ(world.find("Debris"), nullptr);
  // The one object left is the root of Level2.
  EXPECT_EQ(world.object_count(), 1u);
}

TEST_F(ScenesTest, BackgroundProgressReachesTheHoldPointAndWaitsForActivation) {
  scenes.load("Intro");
  SceneLoad handle = scenes.load_async("Level1");
  ASSERT_TRUE(handle.valid());
  handle.set_allow_activation(false);
  EXPECT_FLOAT_EQ(handle.progress(), 0.0f);
  // Three frames carry the load from 0 to the hold point in equal steps of 0.3.
  const float climb[] = {0.3f, 0.6f, 0.9f};
  for (float expected : climb) {
    host.run_frames(1);
    EXPECT_FLOAT_EQ(handle.progress(), expected);
  }
  host.run_frames(60);
  // Compared exactly, unlike the steps before it: a held load rests on the constant itself, so
  // callers can test progress against it with >= and not miss by a rounding error.
  EXPECT_EQ(handle.progress(), kActivationProgress);
  EXPECT_FALSE(handle.is_done());
  EXPECT_EQ(scenes.active_name(), "Intro");
  EXPECT_NE(world.find("IntroRoot"), nullptr);
  // Reaching the hold point does not run the builder; that happens at the switch.
  EXPECT_EQ(builds["Level1"], 0);

  handle.set_allow_activation(true);
  EXPECT_EQ(scenes.active_name(), "Intro");  // the switch waits for the end of a frame
  host.run_frames(1);
  EXPECT_TRUE(handle.is_done());
  EXPECT_FLOAT_EQ(handle.progress(), 1.0f);
  EXPECT_EQ(scenes.active_name(), "Level1");
  EXPECT_EQ(world.find("IntroRoot"), nullptr);
  ASSERT_EQ(loaded.size(), 2u);
  EXPECT_EQ(loaded[1].position, 1);
}

TEST_F(ScenesTest, AComponentThatAllowsActivationAtTheHoldPointSwitchesTheScene) {
  // How the by-number scene change drives a background load: start it held, watch the progress
  // every frame, allow it once it reaches 0.9. The component goes with its scene; the handle stays.
  struct Loader : Component {
    SceneLoad load;
    int frames = 0;
    void Start() override {
      load = world().service<Scenes>().load_async(2);
      load.set_allow_activation(false);
    }
    void Update() override {
      ++frames;
      if (load.progress() >= kActivationProgress) load.set_allow_activation(true);
    }
  };
  // Both pointers lead into a component that is destroyed with Intro, so they may be read only
  // while Intro is active. The predicate checks the scene name first for that reason.
  SceneLoad* watched = nullptr;
  int* frames = nullptr;
  hooks["Intro"] = [&](World& w) {
    auto& loader = w.create("Loader").add_component<Loader>();
    watched = &loader.load;
    frames = &loader.frames;
  };
  scenes.load("Intro");
  SceneLoad copy;
  int updates_in_intro = 0;
  int host_frames = 0;
  const bool switched = host.run_until(
      [&] {
        ++host_frames;
        if (scenes.active_name() == "Intro") {
          copy = *watched;
          updates_in_intro = *frames;
        }
        return scenes.active_name() == "Level2";
      },
      20);
  ASSERT_TRUE(switched);
  // The copy was taken before the switch, yet it reports the finished load, so copies of a handle
  // follow the same load.
  EXPECT_TRUE(copy.is_done());
  // Loaded over three frames, allowed by the Update of the fourth, switched at its end.
  EXPECT_EQ(updates_in_intro, kBackgroundLoadFrames);
  EXPECT_EQ(host_frames, kBackgroundLoadFrames + 1);
  EXPECT_EQ(copy.scene().name, "Level2");
}

TEST_F(ScenesTest, ABackgroundLoadAllowedFromTheStartSwitchesOnceItHasLoaded) {
  scenes.load("Intro");
  SceneLoad handle = scenes.load_async("Final");
  // One frame short of the load time the old scene must still be there; the next frame both
  // completes the load and switches.
  host.run_frames(kBackgroundLoadFrames - 1);
  EXPECT_EQ(scenes.active_name(), "Intro");
  host.run_frames(1);
  EXPECT_EQ(scenes.active_name(), "Final");
  EXPECT_TRUE(handle.is_done());
}

TEST_F(ScenesTest, ALaterRequestSupersedesAHeldBackgroundLoad) {
  scenes.load("Intro");
  SceneLoad held = scenes.load_async("Level1");
  held.set_allow_activation(false);
  // Runs two frames past the load time, so the load is waiting at the hold point when the new
  // request arrives.
  host.run_frames(kBackgroundLoadFrames + 2);
  scenes.load("Level2");
  host.run_frames(1);
  EXPECT_EQ(scenes.active_name(), "Level2");
  EXPECT_TRUE(held.is_superseded());
  // Allowing a superseded load must do nothing; the five frames after it would give a revived
  // switch time to happen.
  held.set_allow_activation(true);
  host.run_frames(5);
  EXPECT_FALSE(held.is_done());
  EXPECT_EQ(scenes.active_name(), "Level2");
  EXPECT_EQ(builds["Level1"], 0);
}

TEST_F(ScenesTest, AnUnknownSceneLogsOneLineAndTheCurrentSceneStays) {
  scenes.load("Intro");
  host.run_frames(1);
  struct Case {
    const char* what;
    // Plain loads return nothing, so their cases return false and share the handle check with the
    // background ones.
    std::function<bool(Scenes&)> request;  // returns whether a handle came back
    const char* named;
  };
  const Case cases[] = {
      {"name",
       [](Scenes& s) {
         s.load("Level9");
         return false;
       },
       "\"Level9\""},
      {"position",
       [](Scenes& s) {
         s.load(7);
         return false;
       },
       "position 7"},
      {"background name", [](Scenes& s) { return s.load_async("level1").valid(); }, "\"level1\""},
      {"background position", [](Scenes& s) { return s.load_async(-1).valid(); }, "position -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    captured.clear();
    EXPECT_FALSE(c.request(scenes));
    const std::vector<LogLine> lines = captured.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(c.named), std::string::npos) << lines[0].text;
    // The message names the scene that stays as well as the one that was asked for.
    EXPECT_NE(lines[0].text.find("\"Intro\""), std::string::npos) << lines[0].text;
    EXPECT_FALSE(scenes.switch_pending());
    host.run_frames(2);
    EXPECT_EQ(scenes.active_name(), "Intro");
    EXPECT_NE(world.find("IntroRoot"), nullptr);
  }
  // A bad request does not cancel a good one made before it in the frame.
  scenes.load("Level1");
  // The refused request leaves the pending switch to Level1 in place, although a valid later
  // request would have replaced it.
  scenes.load("Nowhere");
  host.run_frames(1);
  EXPECT_EQ(scenes.active_name(), "Level1");
  EXPECT_EQ(builds["Intro"], 1);
}

TEST_F(ScenesTest, RegistrationRefusesTakenNamesAndPositionsAndMissingParts) {
  scenes.register_scene("Level1", 9, [](World&) {});
  scenes.register_scene("Video", 2, [](World&) {});
  scenes.register_scene("Video", -1, [](World&) {});
  scenes.register_scene("", 10, [](World&) {});
  scenes.register_scene("Video", 11, nullptr);
  // One error for each refusal above: a taken name, a taken position, a negative position, an
  // empty name and a null builder.
  EXPECT_EQ(errors(), 5);
  EXPECT_FALSE(scenes.has_scene("Video"));
  EXPECT_FALSE(scenes.has_scene(9));
  // The name is still free because the refused attempts left nothing registered.
  scenes.register_scene("Video", 4, [](World& w) { w.create("VideoRoot"); });
  EXPECT_TRUE(scenes.has_scene("Video"));
  // No frame has run in this test, so the load takes effect at once.
  scenes.load(4);
  EXPECT_EQ(scenes.active_name(), "Video");
  EXPECT_EQ(errors(), 5);
}

}  // namespace
