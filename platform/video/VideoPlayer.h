// A video player on a scene object: prepares a video file, plays it in real time and hands each
// new picture to whoever shows it (the interface image's texture).
#pragma once

#include "platform/core/Component.h"
#include "platform/video/VideoDecoder.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace platform {

class VideoPlayer : public Component {
 public:
  std::filesystem::path file;
  VideoDecoderFactory decoders;  // set by the scene (FFmpeg in the game, a fake in tests)
  bool loop = false;
  // Called with each new picture, on the main thread, during Update.
  std::function<void(const VideoFrame&)> on_frame;

  // Opens the file. Preparation may finish later (prepared() turns true); a file that cannot be
  // opened leaves the player unprepared with one error line, and Play then shows nothing.
  void Prepare();
  bool prepared() const { return decoder_ && decoder_->prepared(); }
  // Starts from the beginning (preparing first when needed). Playback time runs in real time, so
  // a paused game does not freeze the video.
  void Play();
  void Stop();
  bool playing() const { return playing_; }
  double time() const { return time_; }
  double duration() const { return decoder_ ? decoder_->duration() : 0.0; }
  const VideoFrame& frame() const { return frame_; }

  void Update() override;

 private:
  std::unique_ptr<VideoDecoder> decoder_;
  VideoFrame frame_;
  double time_ = 0.0;
  bool playing_ = false;
};

}  // namespace platform
