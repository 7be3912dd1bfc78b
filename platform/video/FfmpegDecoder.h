// Video files decoded with FFmpeg's libraries: libavformat reads the container, libavcodec decodes
// the video stream (VP9, Theora ...), libswscale turns each picture into RGBA.
#pragma once

#include "platform/video/VideoDecoder.h"

#include <filesystem>
#include <memory>

namespace platform {

// The decoder of `file`, or nullptr with one error line naming the file and the reason.
std::unique_ptr<VideoDecoder> open_ffmpeg_video(const std::filesystem::path& file);

// A factory for VideoPlayer::decoders.
VideoDecoderFactory ffmpeg_decoders();

}  // namespace platform
