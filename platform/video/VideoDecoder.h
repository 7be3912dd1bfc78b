// The decoder behind a video player: a stream opened from a file, giving the picture to show at a
// playback time as RGBA pixels. FFmpeg decodes real files; tests hand in decoders of their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

// One picture of a video: rows top to bottom, 4 bytes a pixel.
struct VideoFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  double time = 0.0;         // seconds from the start of the video
  std::uint64_t serial = 0;  // grows with each new picture
};

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;
  // The stream is open and its first picture can be shown.
  virtual bool prepared() const = 0;
  // Length in seconds (0 when unknown).
  virtual double duration() const = 0;
  // Decodes on to `time` and writes the last picture due at or before it into `frame`; false when
  // that picture is already the one in `frame` (nothing new to show) or the stream has failed.
  virtual bool frame_at(double time, VideoFrame& frame) = 0;
  // Back to the start (a looping player).
  virtual void rewind() = 0;
};

// Opens a decoder for a file; nullptr (after its own log line) when the file cannot be decoded.
using VideoDecoderFactory = std::function<std::unique_ptr<VideoDecoder>(const std::filesystem::path&)>;

}  // namespace platform
