// Shared set-up of the tests of level-scene components: an engine with a headless host, the sound
// manager on a scene "Level1", a canvas, and catalogue helpers. One scene at a time: the game state
// and the sound manager are process-wide.
#pragma once

#include "game/audio/AudioManager.h"
#include "game/audio/SoundClips.h"
#include "game/state/GameAA.h"
#include "platform/audio/RecordingBackend.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace scene_test {

// A catalogue of `count` levels named "LevelK-i", K running 1, 2, 3 in runs of `run` levels.
inline std::vector<game::Level> catalogue(int count, int run = 10) {
  std::vector<game::Level> levels(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    levels[static_cast<std::size_t>(i)].name = "Level" + std::to_string(1 + (i / run) % 3) + "-" + std::to_string(i);
  return levels;
}

// Progress entries for the first `unlocked` levels: unlocked, none won.
inline std::vector<game::LevelProps> unlocked(int count) {
  std::vector<game::LevelProps> props(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    props[static_cast<std::size_t>(i)].id = i;
    props[static_cast<std::size_t>(i)].levelUnlock = true;
  }
  return props;
}

inline std::size_t count_of(const std::vector<std::string>& names, std::string_view name) {
  return static_cast<std::size_t>(std::count(names.begin(), names.end(), name));
}

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::log::set_stderr(false);
    game::GameManager::AA(game::GameAA{});
    game::add_placeholder_sounds(engine.audio().bank());
  }
  void TearDown() override {
    engine.world().clear();
    game::GameManager::AA(game::GameAA{});
    platform::log::set_stderr(true);
  }

  // Loads a scene "Level1" holding the sound manager, a canvas and what `build` adds, runs one
  // frame and forgets the sounds played so far.
  void open_scene(const std::function<void(platform::World&, platform::GameObject& canvas)>& build) {
    // The scene is registered once; a test that opens scenes again (a table of cases) gets the
    // builder it asks for each time.
    build_ = build;
    if (!engine.scenes().has_scene("Level1"))
      engine.scenes().register_scene("Level1", 1, [this](platform::World& w) {
        auto& sounds = w.create("AudioManager").add_component<game::AudioManager>();
        sounds.audios = game::clips_from_bank(w.service<platform::AudioSystem>().bank());
        platform::GameObject& canvas = w.create("Canvas");
        canvas.add_component<platform::Canvas>();
        if (build_) build_(w, canvas);
      });
    engine.scenes().load("Level1");
    // Once frames have run, the switch itself waits for the end of the next frame.
    if (engine.scenes().switch_pending()) host.run_frames(1);
    host.run_frames(1);
    engine.recording()->clear();
  }

  // Clip names played since the scene opened (or since the last clear_sounds).
  std::vector<std::string> sounds() const { return engine_recording().played_clips(); }
  void clear_sounds() { engine.recording()->clear(); }
  game::GameAA& state() { return game::GameManager::AA(); }
  platform::World& world() { return engine.world(); }

  platform::LogCapture captured;
  platform::Engine engine;
  platform::HeadlessHost host{engine.world()};

 private:
  std::function<void(platform::World&, platform::GameObject& canvas)> build_;
  const platform::RecordingBackend& engine_recording() const {
    return *const_cast<platform::Engine&>(engine).recording();
  }
};

}  // namespace scene_test
