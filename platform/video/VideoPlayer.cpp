// Video playback on the frame clock.
#include "platform/video/VideoPlayer.h"

#include "platform/core/Clock.h"
#include "platform/core/Object.h"
#include "platform/device/Log.h"

namespace platform {

// Playback is a clock kept in time_: Play opens the decoder if needed and rewinds it, Update adds
// real time and asks for the picture due then, and on_frame is called just when frame_at reports a
// new picture in frame_.
void VideoPlayer::Prepare() {
  if (decoder_) return;
  if (!decoders) {
    log::error("video: no decoder for {} on {}; the video is not shown", file.string(), object().name());
    return;
  }
  decoder_ = decoders(file);  // the factory logs its own failure
}

void VideoPlayer::Play() {
  Prepare();
  if (decoder_) decoder_->rewind();
  time_ = 0.0;
  playing_ = decoder_ != nullptr;
  if (playing_ && decoder_->frame_at(0.0, frame_) && on_frame) on_frame(frame_);
}

void VideoPlayer::Stop() {
  playing_ = false;
}

void VideoPlayer::Update() {
  if (!playing_ || !decoder_) return;
  time_ += clock().real_delta();
  const double length = decoder_->duration();
  // An unknown length is 0, so such a video neither ends nor loops here.
  if (length > 0.0 && time_ >= length) {
    if (!loop) {
      // The last picture stays on screen.
      time_ = length;
      playing_ = false;
    } else {
      time_ = 0.0;
      decoder_->rewind();
    }
  }
  if (decoder_->frame_at(time_, frame_) && on_frame) on_frame(frame_);
}

}  // namespace platform
