// Video files decoded by the browser: a hidden, muted <video> element plays the file from the
// page's file system, and each new picture is copied out through a 2D canvas as RGBA.
#include "platform/device/Log.h"
#include "platform/video/SystemDecoders.h"

#include <emscripten.h>

#include <string>

namespace platform {
namespace {

// clang-format off
EM_JS(int, zr_video_open, (const char* path, const char* type), {
  let data;
  try {
    // The whole file is read into memory and given to the element as a blob URL, because the
    // browser cannot fetch a path of the in-page file system.
    data = FS.readFile(UTF8ToString(path));
  } catch (e) {
    // Ids are array indices from 0 up, so -1 can stand for failure.
    return -1;
  }
  const video = document.createElement('video');
  video.muted = true;
  video.playsInline = true;
  video.preload = 'auto';
  video.src = URL.createObjectURL(new Blob([data], {type: UTF8ToString(type)}));
  const canvas = document.createElement('canvas');
  Module.zrVideos = Module.zrVideos || [];
  Module.zrVideos.push({video: video, canvas: canvas, context: null, drawn: -1, failed: false});
  video.onerror = function() { Module.zrVideos[Module.zrVideos.length - 1].failed = true; };
  return Module.zrVideos.length - 1;
});

// The outputs are written only when 1 is returned. Pointers are byte addresses, so they are
// shifted to index the 4-byte and 8-byte heap views. An unknown or endless duration is reported as
// 0.
EM_JS(int, zr_video_state, (int id, int* width, int* height, double* duration), {
  const v = Module.zrVideos[id];
  if (v.failed) return -1;
  if (v.video.readyState < 2 || v.video.videoWidth == 0) return 0;
  HEAP32[width >> 2] = v.video.videoWidth;
  HEAP32[height >> 2] = v.video.videoHeight;
  HEAPF64[duration >> 3] = isFinite(v.video.duration) ? v.video.duration : 0;
  return 1;
});

// Keeps the element near `time` (playing in real time, seeking when it drifts) and copies its
// picture into `pixels` when the element shows one not copied before.
EM_JS(int, zr_video_picture, (int id, double time, unsigned char* pixels), {
  const v = Module.zrVideos[id];
  const video = v.video;
  if (Math.abs(video.currentTime - time) > 0.3) video.currentTime = time;
  if (video.paused && !video.ended) video.play().catch(function() {});
  if (video.currentTime == v.drawn) return 0;
  const w = video.videoWidth, h = video.videoHeight;
  if (v.canvas.width != w || v.canvas.height != h) {
    v.canvas.width = w;
    v.canvas.height = h;
    v.context = v.canvas.getContext('2d', {willReadFrequently: true});
  }
  v.context.drawImage(video, 0, 0, w, h);
  HEAPU8.set(v.context.getImageData(0, 0, w, h).data, pixels);
  v.drawn = video.currentTime;
  return 1;
});

// No playback time equals -1, so the next picture is copied even if it is the one at time 0 again.
EM_JS(void, zr_video_rewind, (int id), {
  const v = Module.zrVideos[id];
  v.video.currentTime = 0;
  v.drawn = -1;
});

// The slot is overwritten, not removed, since removal would shift the ids of later videos. The URL
// is revoked while src still holds it; dropping src and calling load() then makes the element let
// go of its media.
EM_JS(void, zr_video_close, (int id), {
  const v = Module.zrVideos[id];
  v.video.pause();
  URL.revokeObjectURL(v.video.src);
  v.video.removeAttribute('src');
  v.video.load();
  Module.zrVideos[id] = {failed: true};
});
// clang-format on

class BrowserVideoDecoder : public VideoDecoder {
 public:
  explicit BrowserVideoDecoder(int id) : id_(id) {}
  // The decoder owns its id; a copy would close the same video twice, so copying is deleted.
  ~BrowserVideoDecoder() override { zr_video_close(id_); }
  BrowserVideoDecoder(const BrowserVideoDecoder&) = delete;
  BrowserVideoDecoder& operator=(const BrowserVideoDecoder&) = delete;

  bool prepared() const override { return refresh() > 0; }
  // Stays 0 until the element has its first picture.
  double duration() const override {
    refresh();
    return duration_;
  }

  // The script writes width × height × 4 bytes into the buffer, so refresh must fetch the size
  // first: 640 by 360 needs 921,600 bytes. When no new picture is shown, time and serial stay as
  // they were.
  bool frame_at(double time, VideoFrame& frame) override {
    if (refresh() <= 0) return false;
    const std::size_t bytes = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (frame.rgba.size() != bytes) frame.rgba.assign(bytes, 0);
    frame.width = width_;
    frame.height = height_;
    if (!zr_video_picture(id_, time, frame.rgba.data())) return false;
    frame.time = time;
    ++frame.serial;
    return true;
  }

  void rewind() override { zr_video_rewind(id_); }

 private:
  // 1 ready, 0 still loading, -1 failed (said once).
  int refresh() const {
    const int state = zr_video_state(id_, &width_, &height_, &duration_);
    // State is polled again and again, so the flag keeps the warning to one line per decoder.
    if (state < 0 && !failure_told_) {
      failure_told_ = true;
      log::warning("video: the browser cannot play this video; the story panel shows without it");
    }
    return state;
  }

  int id_;
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable double duration_ = 0.0;
  mutable bool failure_told_ = false;
};

// Whatever is not exactly .webm or .mp4 is announced as Ogg.
const char* mime_type_of(const std::filesystem::path& file) {
  return file.extension() == ".webm" ? "video/webm" : file.extension() == ".mp4" ? "video/mp4" : "video/ogg";
}

}  // namespace

// A decoder returned here may still be loading: only an unreadable file gives nullptr, while one
// the browser cannot play shows up later through refresh.
VideoDecoderFactory system_video_decoders() {
  return [](const std::filesystem::path& file) -> std::unique_ptr<VideoDecoder> {
    const int id = zr_video_open(file.c_str(), mime_type_of(file));
    if (id < 0) {
      log::error("video: cannot read {}; the video is not shown", file.string());
      return nullptr;
    }
    return std::make_unique<BrowserVideoDecoder>(id);
  };
}

}  // namespace platform
