// OGG Vorbis output through libvorbisenc.
#include "tools/soundgen/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <memory>

namespace soundgen {

namespace {
// The unique_ptr in write_ogg calls this on each return path, so the early returns need no fclose
// of their own; it isn't called for a null pointer, which covers a failed fopen.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
constexpr int kChunk = 1024;

// Header and body must follow each other directly in the file. A short header write skips the body
// and gives false.
bool write_page(std::FILE* f, const ogg_page& page) {
  return std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), f) ==
             static_cast<std::size_t>(page.header_len) &&
         std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), f) ==
             static_cast<std::size_t>(page.body_len);
}
}  // namespace

bool write_ogg(const std::filesystem::path& file, const Samples& samples, float quality) {
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) {
    std::fprintf(stderr, "soundgen: cannot open %s for writing; clip skipped\n", file.c_str());
    return false;
  }
  vorbis_info info;
  vorbis_info_init(&info);
  // One channel, variable bitrate. On refusal only info has been set up, so it is the only thing
  // to clear.
  if (vorbis_encode_init_vbr(&info, 1, kSampleRate, quality) != 0) {
    std::fprintf(stderr, "soundgen: the encoder refused quality %.2f for %s; clip skipped\n", quality, file.c_str());
    vorbis_info_clear(&info);
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_comment_add_tag(&comment, "ENCODER", "zadarevu soundgen");
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 1);  // fixed serial number: same input, same file

  ogg_packet header, header_comment, header_code;
  // A decoder needs these three packets, in this order, before any audio. The flush below forces
  // them out so that the first audio packet begins on a fresh page.
  vorbis_analysis_headerout(&dsp, &comment, &header, &header_comment, &header_code);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &header_comment);
  ogg_stream_packetin(&stream, &header_code);
  ogg_page page;
  bool ok = true;
  while (ogg_stream_flush(&stream, &page) != 0) ok = ok && write_page(out.get(), page);

  std::size_t done = 0;
  bool end = false;
  // Feeds at most kChunk samples a pass, then makes one pass with none: 2500 samples go in as
  // 1024, 1024, 452 and 0. An empty clip goes straight to the last kind.
  while (!end) {
    const std::size_t n = std::min<std::size_t>(kChunk, samples.size() - done);
    if (n == 0) {
      // A count of zero tells the encoder that the input is over, so it releases its remaining
      // blocks and marks the last packet as end of stream.
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, kChunk);
      for (std::size_t i = 0; i < n; ++i) buffer[0][i] = samples[done + i];
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page) != 0) {
          // After one failed write no more pages are written, but encoding runs on so that the
          // loop still reaches its end and the cleanup.
          ok = ok && write_page(out.get(), page);
          if (ogg_page_eos(&page)) end = true;
        }
      }
    }
    // Ends the loop even if no end-of-stream page came out of pageout, which holds back partly
    // filled pages; the flush below writes what is left.
    if (n == 0 && !end) end = true;
  }
  while (ogg_stream_flush(&stream, &page) != 0) ok = ok && write_page(out.get(), page);
  // Torn down in reverse order of setup: the block depends on dsp, and dsp on info, so info goes
  // last.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  if (!ok) std::fprintf(stderr, "soundgen: writing %s failed part way; the file is incomplete\n", file.c_str());
  return ok;
}

}  // namespace soundgen
