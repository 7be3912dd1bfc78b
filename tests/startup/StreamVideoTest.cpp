// The intro video scene: playback and its soundtrack, the save at the start, the text panel, and
// the touch gate that opens after the video and text times.
#include "game/startup/StreamVideo.h"
#include "platform/text/Localization.h"
#include "platform/ui/Text.h"
#include "platform/video/VideoPlayer.h"
#include "tests/startup/StartupFixture.h"

namespace game {
namespace {

// A decoder of a still picture that changes each second; prepared after `prepareCalls` frames.
class StillDecoder : public platform::VideoDecoder {
 public:
  explicit StillDecoder(bool preparedAtOnce) : prepared_(preparedAtOnce) {}
  bool prepared() const override { return prepared_; }
  double duration() const override { return 8.0; }
  bool frame_at(double time, platform::VideoFrame& frame) override {
    prepared_ = true;
    const auto second = static_cast<std::uint64_t>(time);
    if (frame.serial == second + 1) return false;
    frame.width = frame.height = 2;
    frame.rgba.assign(16, static_cast<std::uint8_t>(second));
    frame.time = static_cast<double>(second);
    frame.serial = second + 1;
    return true;
  }
  void rewind() override {}

 private:
  bool prepared_;
};

class StreamVideoTest : public test::StartupFixture {
 protected:
  void open_video(bool preparedAtOnce) {
    content_.videoDuration = 3.0f;
    content_.decoders = [preparedAtOnce](const std::filesystem::path&) {
      return std::make_unique<StillDecoder>(preparedAtOnce);
    };
    content_.showFrame = [this](const platform::VideoFrame& f) { shown_.push_back(f.time); };
    engine().audio().bank().add("IntroVideo", 8.0);
    register_startup();
    engine().scenes().load(kIntroVideoScene);
  }
  void touch() {
    engine().input().touch_down(1, {500.0f, 500.0f});
    run_frames(1);
    engine().input().touch_up(1, {500.0f, 500.0f});
    run_frames(1);
  }
  StreamVideo& stream() { return *world().find_component<StreamVideo>(); }

  std::vector<double> shown_;
};

TEST_F(StreamVideoTest, TouchBeforeVideoAndTextTimesDoesNothingAfterwardsItLoadsLevel1) {
  GameManager::AA().currentLevelID = 5;
  GameManager::AA().levels.resize(6);
  GameManager::AA().sfxOnOff = false;
  ASSERT_TRUE(DataManager::Save());
  engine().audio().set_master_volume(0.0f);
  open_video(true);
  run_frames(1);
  EXPECT_EQ(engine().audio().master_volume(), 1.0f);  // heard whatever the sound setting
  EXPECT_TRUE(world().find_component<platform::VideoPlayer>()->playing());
  EXPECT_EQ(GameManager::AA().currentLevelID, 0);

  // The save now says level 1 (index 0), so "Level1" is where the player goes on from.
  restart_game();
  ASSERT_EQ(DataManager::Load(), platform::EntryLoad::Loaded);
  EXPECT_EQ(GameManager::AA().currentLevelID, 0);
  EXPECT_FALSE(GameManager::AA().sfxOnOff);

  EXPECT_EQ(world().find("StoryPanel"), nullptr);  // hidden objects are not found
  run_seconds(3.0);
  EXPECT_NE(world().find("StoryPanel"), nullptr);
  touch();
  run_seconds(9.8);
  touch();
  EXPECT_EQ(scene(), "IntroVideo");
  EXPECT_FALSE(stream().isLoaded);
  run_seconds(0.3);
  EXPECT_TRUE(stream().isLoaded);
  touch();
  EXPECT_EQ(scene(), "Level1");
  EXPECT_GE(shown_.size(), 8u);  // a new picture each second of the video went to the screen
}

TEST_F(StreamVideoTest, UnpreparedVideoWaitsOneSecondOnceThenPlays) {
  open_video(false);
  run_frames(1);
  EXPECT_FALSE(world().find_component<platform::VideoPlayer>()->playing());
  run_seconds(1.0);
  EXPECT_TRUE(world().find_component<platform::VideoPlayer>()->playing());
  // The gate opens one second later than with a prepared video: 1 + 3 + 10 seconds.
  run_seconds(12.9);
  touch();
  EXPECT_EQ(scene(), "IntroVideo");
  run_seconds(0.2);
  touch();
  EXPECT_EQ(scene(), "Level1");
}

TEST_F(StreamVideoTest, VideoThatCannotBeOpenedStillLeadsOnToLevel1) {
  content_.videoDuration = 3.0f;
  content_.decoders = [](const std::filesystem::path&) { return std::unique_ptr<platform::VideoDecoder>(); };
  register_startup();
  engine().scenes().load(kIntroVideoScene);
  run_seconds(14.2);
  EXPECT_TRUE(stream().isLoaded);
  touch();
  EXPECT_EQ(scene(), "Level1");
}

TEST_F(StreamVideoTest, PanelSpeaksTheSavedLanguageOrWithNoneTheDevices) {
  ASSERT_TRUE(engine().text().load_csv("Term,English,Japanese,Russian\nintro.title,The story,お話,История\n", "test"));
  engine().device().override_interface_language("Japanese");
  const auto title = [this] {
    for (platform::GameObject* root : world().roots())
      for (platform::GameObject* panel : root->children())
        if (panel->name() == "StoryPanel")
          for (platform::GameObject* label : panel->children())
            if (label->name() == "Title") return label->get_component<platform::Text>()->text();
    return std::string("<no title>");
  };
  open_video(true);
  run_frames(1);
  EXPECT_EQ(title(), "お話") << "no save yet: the device's language";

  GameManager::AA().language = "Russian";
  ASSERT_TRUE(DataManager::Save());
  engine().scenes().load(kIntroVideoScene);
  run_frames(1);
  EXPECT_EQ(title(), "История") << "the saved language wins";
}

}  // namespace
}  // namespace game
