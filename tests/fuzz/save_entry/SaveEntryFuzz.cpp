// Fuzz target: arbitrary bytes read as a save entry, every value kind in turn. A read either fails
// with SaveFormatError, leaving the position alone, or returns a value that writes back to exactly
// the bytes it was read from.
#include "platform/storage/SaveReader.h"
#include "platform/storage/SaveWriter.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kKinds = 7;

// Reads one value of `kind` and writes it again; false when the reader refused it.
bool read_one(platform::SaveReader& r, platform::SaveWriter& w, int kind) {
  try {
    switch (kind) {
      case 0:
        w.write_bool(r.read_bool());
        break;
      case 1:
        w.write_int32(r.read_int32());
        break;
      case 2:
        w.write_float(r.read_float());
        break;
      case 3:
        w.write_text(r.read_text());
        break;
      case 4:
        w.write_vec2(r.read_vec2());
        break;
      case 5:
        w.write_vec3(r.read_vec3());
        break;
      default:
        w.write_list_length(r.read_list_length());
        break;
    }
    return true;
  } catch (const platform::SaveFormatError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    platform::SaveReader reader(bytes);
    platform::SaveWriter again;
    // Each round tries every kind once, starting where the last success left off; a round with
    // no success means the next value fits no kind.
    int kind = 0;
    while (!reader.at_end()) {
      bool any = false;
      for (int tried = 0; tried < kKinds && !any; ++tried, kind = (kind + 1) % kKinds) {
        const std::size_t before = reader.offset();
        any = read_one(reader, again, kind);
        if (!any && reader.offset() != before) std::abort();  // a failed read moved the position
      }
      if (!any) break;
    }
    // The values read so far are exactly the bytes consumed: no value was misread.
    const platform::SaveBytes& out = again.bytes();
    if (out.size() != reader.offset() || std::memcmp(out.data(), data, out.size()) != 0) std::abort();
    try {
      reader.expect_end();
    } catch (const platform::SaveFormatError&) {
    }
  } catch (const platform::SaveFormatError&) {
    // Empty or another version: refused before any value.
  }
  return 0;
}
