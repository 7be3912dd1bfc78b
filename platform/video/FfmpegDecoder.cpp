// Decoding with libavformat / libavcodec / libswscale, one picture ahead of the playback time.
#include "platform/video/FfmpegDecoder.h"
#include "platform/video/SystemDecoders.h"

#include "platform/device/FileRead.h"
#include "platform/device/Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace platform {
namespace {

// Videos stream from the file; this only keeps out what is plainly not a game video.
constexpr std::size_t kMaxVideoFileBytes = std::size_t{2} << 30;

// The text is copied into a string before the local buffer goes away.
std::string av_text(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof text);
  return text;
}

// The FFmpeg call wants the address of a pointer so it can null it; here that is the deleter's own
// parameter.
struct FormatCloser {
  void operator()(AVFormatContext* c) const { avformat_close_input(&c); }
};
struct CodecCloser {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameCloser {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketCloser {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct ScaleCloser {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};

// Keeps one decoded picture waiting in frame_, due at pending_time_, until frame_at reaches that
// time. The other methods rely on open having succeeded.
class FfmpegDecoder : public VideoDecoder {
 public:
  bool open(const std::filesystem::path& file) {
    file_ = file.string();
    // FFmpeg's own messages would bypass the game's log; failures are reported below, one line each.
    av_log_set_level(AV_LOG_QUIET);
    // A FIFO or a device would hold the decoder (and the intro) for good.
    if (const auto problem = regular_file_problem(file, kMaxVideoFileBytes)) {
      log::error("video: {} cannot be opened ({}); the video is not shown", file_, *problem);
      return false;
    }
    AVFormatContext* raw = nullptr;
    if (const int e = avformat_open_input(&raw, file_.c_str(), nullptr, nullptr); e < 0) return fail("cannot open", e);
    // Ownership is taken only after success: on failure avformat_open_input has already freed the
    // context.
    format_.reset(raw);
    if (const int e = avformat_find_stream_info(format_.get(), nullptr); e < 0)
      return fail("cannot read its streams", e);
    const AVCodec* codec = nullptr;
    stream_ = av_find_best_stream(format_.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (stream_ < 0 || !codec) return fail("has no video stream this build can decode", stream_);
    codec_.reset(avcodec_alloc_context3(codec));
    if (!codec_) return fail("cannot make a decoder", AVERROR(ENOMEM));
    // The decoder must have the stream's parameters before it is opened.
    avcodec_parameters_to_context(codec_.get(), format_->streams[stream_]->codecpar);
    if (const int e = avcodec_open2(codec_.get(), codec, nullptr); e < 0) return fail("cannot start its decoder", e);
    time_base_ = av_q2d(format_->streams[stream_]->time_base);
    const AVStream* s = format_->streams[stream_];
    // Pictures are timed from the stream's first one (a soundtrack's priming can start it later).
    start_ = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
    // The stream's duration counts in its own time base, the container's in AV_TIME_BASE units:
    // 12,500,000 there is 12.5 seconds. A missing value is not above 0, so it falls through, in
    // the end to 0.
    duration_ = s->duration > 0         ? static_cast<double>(s->duration) * time_base_
                : format_->duration > 0 ? static_cast<double>(format_->duration) / AV_TIME_BASE
                                        : 0.0;
    frame_.reset(av_frame_alloc());
    packet_.reset(av_packet_alloc());
    // Decode the first picture now, so the player is prepared at once.
    if (!decode_next()) return fail("holds no picture", AVERROR_INVALIDDATA);
    return true;
  }

  bool prepared() const override { return has_pending_; }
  double duration() const override { return duration_; }

  // Converts each picture that is due, so `out` ends with the latest. With pictures at 0, 0.04 and
  // 0.08, a first call for 0.05 converts two and leaves the third waiting; a call for 0.06 then
  // returns false. The small margin absorbs rounding in the times.
  bool frame_at(double time, VideoFrame& out) override {
    bool changed = false;
    while (has_pending_ && pending_time_ <= time + 1e-6) {
      // Must come before decode_next, which overwrites frame_.
      convert(out);
      changed = true;
      if (!decode_next()) break;
    }
    return changed;
  }

  void rewind() override {
    av_seek_frame(format_.get(), stream_, 0, AVSEEK_FLAG_BACKWARD);
    // Drops pictures buffered from the old position and takes the decoder out of its drained
    // state, in which it would accept no more packets.
    avcodec_flush_buffers(codec_.get());
    // Cleared before decode_next, whose loop would otherwise not run.
    ended_ = false;
    decode_next();
  }

 private:
  bool fail(const char* what, int code) {
    log::error("video: {} {} ({}); the video is not shown", file_, what, av_text(code));
    return false;
  }

  // Reads on until the next picture is decoded into frame_; false at the end or on an error.
  bool decode_next() {
    has_pending_ = false;
    while (!ended_) {
      // Asks for a picture before feeding a packet, since one packet may yield several pictures or
      // none. EAGAIN means the decoder wants more input, so the next packet is read and the loop
      // tries again.
      const int got = avcodec_receive_frame(codec_.get(), frame_.get());
      if (got == 0) {
        const std::int64_t pts = frame_->best_effort_timestamp != AV_NOPTS_VALUE ? frame_->best_effort_timestamp : 0;
        // With a start of 900, a timestamp of 4500 and a time base of 1/90000, the picture is due
        // at 0.04 seconds.
        pending_time_ = static_cast<double>(pts - start_) * time_base_;
        has_pending_ = true;
        return true;
      }
      if (got == AVERROR_EOF) {
        ended_ = true;
        break;
      }
      if (got != AVERROR(EAGAIN)) {
        fail("has a picture that does not decode", got);
        ended_ = true;
        break;
      }
      const int read = av_read_frame(format_.get(), packet_.get());
      if (read < 0) {
        // After this null packet the decoder hands out its remaining pictures and then reports
        // AVERROR_EOF, which ends the loop. A read error is treated like the end of the file.
        avcodec_send_packet(codec_.get(), nullptr);  // drain what the decoder still holds
        continue;
      }
      if (packet_->stream_index == stream_) avcodec_send_packet(codec_.get(), packet_.get());
      // Each packet read holds a reference, also those of other streams that are skipped.
      av_packet_unref(packet_.get());
    }
    return false;
  }

  void convert(VideoFrame& out) {
    const int w = frame_->width, h = frame_->height;
    // The old context is released first because sws_getCachedContext either returns it or frees it
    // and makes another; keeping it owned would free it twice.
    scale_.reset(sws_getCachedContext(scale_.release(), w, h, static_cast<AVPixelFormat>(frame_->format), w, h,
                                      AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* planes[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    // RGBA is packed in one plane with no padding between rows: a width of 640 gives 2560 bytes a
    // row.
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(scale_.get(), frame_->data, frame_->linesize, 0, h, planes, strides);
    out.time = pending_time_;
    ++out.serial;
  }

  std::string file_;
  std::unique_ptr<AVFormatContext, FormatCloser> format_;
  std::unique_ptr<AVCodecContext, CodecCloser> codec_;
  std::unique_ptr<AVFrame, FrameCloser> frame_;
  std::unique_ptr<AVPacket, PacketCloser> packet_;
  std::unique_ptr<SwsContext, ScaleCloser> scale_;
  int stream_ = -1;
  // In time base units, unlike the times below, which are in seconds.
  std::int64_t start_ = 0;
  double time_base_ = 0.0;
  double duration_ = 0.0;
  double pending_time_ = 0.0;
  bool has_pending_ = false;
  bool ended_ = false;
};

}  // namespace

std::unique_ptr<VideoDecoder> open_ffmpeg_video(const std::filesystem::path& file) {
  auto decoder = std::make_unique<FfmpegDecoder>();
  if (!decoder->open(file)) return nullptr;
  return decoder;
}

VideoDecoderFactory ffmpeg_decoders() {
  return [](const std::filesystem::path& file) { return open_ffmpeg_video(file); };
}

// The browser decoder's file defines this same function, so a program can link only one of the
// two.
VideoDecoderFactory system_video_decoders() {
  return ffmpeg_decoders();
}

}  // namespace platform
