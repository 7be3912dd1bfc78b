// The FFmpeg decoder on the game's intro video: pictures due at a time, the end, a rewind, and
// files that cannot be decoded; and the player handing pictures on in real time.
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/host/HeadlessHost.h"
#include "platform/video/FfmpegDecoder.h"
#include "platform/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platform {
namespace {

const std::filesystem::path kIntro = std::filesystem::path(ZR_SOURCE_DIR) / "content" / "video" / "intro.webm";

TEST(FfmpegDecoder, DecodesTheIntroVideoPictureByPicture) {
  std::unique_ptr<VideoDecoder> video = open_ffmpeg_video(kIntro);
  ASSERT_TRUE(video);
  EXPECT_TRUE(video->prepared());
  EXPECT_NEAR(video->duration(), 8.0, 0.1);
  VideoFrame frame;
  ASSERT_TRUE(video->frame_at(0.0, frame));
  EXPECT_EQ(frame.width, 960);
  EXPECT_EQ(frame.height, 540);
  ASSERT_EQ(frame.rgba.size(), 960u * 540u * 4u);
  // The top row is the sky: blue above everything else.
  EXPECT_GT(frame.rgba[2], frame.rgba[0] + 60);
  EXPECT_FALSE(video->frame_at(0.01, frame));  // the same picture is still due
  ASSERT_TRUE(video->frame_at(7.0, frame));
  EXPECT_GT(frame.time, 6.9);
  EXPECT_LE(frame.time, 7.0);
  const std::uint64_t serial = frame.serial;
  EXPECT_TRUE(video->frame_at(100.0, frame));  // on to the last picture
  EXPECT_GT(frame.time, 7.9);
  EXPECT_FALSE(video->frame_at(200.0, frame));
  video->rewind();
  EXPECT_TRUE(video->frame_at(0.0, frame));
  EXPECT_LT(frame.time, 0.05);
  EXPECT_GT(frame.serial, serial);
}

TEST(FfmpegDecoder, FilesThatCannotBeDecodedGiveNoDecoderAndOneErrorLine) {
  log::set_stderr(false);
  const std::filesystem::path junk = std::filesystem::temp_directory_path() / "zr-video-junk.webm";
  std::ofstream(junk, std::ios::binary) << std::string(4096, '\x5a');
  for (const std::filesystem::path& file : {std::filesystem::path("/nonexistent/intro.webm"), junk}) {
    LogCapture captured;
    EXPECT_EQ(open_ffmpeg_video(file), nullptr);
    EXPECT_EQ(captured.count(LogLevel::Error), 1u);
    EXPECT_TRUE(captured.contains(LogLevel::Error, file.string()));
  }
  std::filesystem::remove(junk);
  log::set_stderr(true);
}

TEST(VideoPlayer, HandsOnEachNewPictureAsPlaybackTimeRuns) {
  World world;
  HeadlessHost host(world);  // 60 frames a second: never two pictures due in one frame
  VideoPlayer& player = world.create("Video").add_component<VideoPlayer>();
  player.file = kIntro;
  player.decoders = ffmpeg_decoders();
  int pictures = 0;
  player.on_frame = [&](const VideoFrame&) { ++pictures; };
  player.Play();
  EXPECT_TRUE(player.playing());
  host.run_frames(60);
  EXPECT_NEAR(player.time(), 1.0, 0.01);
  EXPECT_GE(pictures, 30);  // the first at once, then the 30 pictures of a second at 30 fps
  EXPECT_LE(pictures, 31);
  host.run_frames(480);
  EXPECT_FALSE(player.playing());  // played to the end; the last picture stays
  EXPECT_NEAR(player.time(), player.duration(), 1e-9);
}

}  // namespace
}  // namespace platform
