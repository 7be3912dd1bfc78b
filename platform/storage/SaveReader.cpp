// Checked decoder of save entries: a damaged or foreign entry ends in SaveFormatError, never in a misread.
#include "platform/storage/SaveReader.h"
#include "platform/core/LibraryGaps.h"

#include <fmt/format.h>

namespace platform {

// Decodes one entry from front to back: the constructor checks the version byte, then each read
// passes its tag and payload through expect, decodes the bytes and moves on with advance_to.
// Failures go through fail, which throws with the value index and byte offset. The position moves
// only after a value has passed its checks, so errors point at the value's tag byte.
// framing_problem uses the same readers to check an entry whose contents it does not know.
SaveReader::SaveReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {
  if (bytes_.empty()) fail(0, fmt::format("expected format version {}, but the entry is empty", kSaveFormatVersion));
  if (bytes_[0] != kSaveFormatVersion)
    fail(0, fmt::format("expected format version {}, found version {}", kSaveFormatVersion, bytes_[0]));
  pos_ = 1;
}

void SaveReader::fail(std::size_t at, const std::string& what) const {
  throw SaveFormatError(values_, at, fmt::format("save entry: value {} at byte {}: {}", values_, at, what));
}

std::size_t SaveReader::expect(SaveTag tag, std::size_t payload) const {
  const char* wanted = save_tag_name(static_cast<std::uint8_t>(tag));
  if (pos_ >= bytes_.size()) fail(pos_, fmt::format("expected {}, but the entry ends", wanted));
  const std::uint8_t found = bytes_[pos_];
  if (found != static_cast<std::uint8_t>(tag)) {
    fail(pos_, fmt::format("expected {}, found {} (tag byte {})", wanted, save_tag_name(found), found));
  }
  // The test above ensures pos_ is below the size, so this subtraction cannot wrap. In a 4-byte
  // entry with an Int32 tag at byte 1, 4 - 1 - 1 leaves 2 bytes, fewer than the 4 needed.
  if (bytes_.size() - pos_ - 1 < payload)
    fail(pos_, fmt::format("expected {} of {} bytes, but only {} are left", wanted, payload, bytes_.size() - pos_ - 1));
  return pos_ + 1;
}

std::uint32_t SaveReader::u32_at(std::size_t at) const {
  // Does no bounds check: callers must have made sure of four bytes. Each byte is widened before
  // its shift, as a promoted int could overflow at 24 bits. Bytes 44, 1, 0, 0 give 44 + 256 = 300.
  return static_cast<std::uint32_t>(bytes_[at]) | static_cast<std::uint32_t>(bytes_[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes_[at + 2]) << 16 | static_cast<std::uint32_t>(bytes_[at + 3]) << 24;
}

float SaveReader::f32_at(std::size_t at) const {
  return platform::bit_cast<float>(u32_at(at));
}

// Call this last in a read, once nothing can fail any more; a list length counts as a value of its
// own.
void SaveReader::advance_to(std::size_t next) {
  pos_ = next;
  ++values_;
}

bool SaveReader::read_bool() {
  const std::size_t at = expect(SaveTag::Bool, 1);
  const std::uint8_t b = bytes_[at];
  if (b > 1) fail(pos_, fmt::format("expected bool 0 or 1, found byte {}", b));
  advance_to(at + 1);
  return b == 1;
}

std::int32_t SaveReader::read_int32() {
  const std::size_t at = expect(SaveTag::Int32, 4);
  const auto v = static_cast<std::int32_t>(u32_at(at));
  advance_to(at + 4);
  return v;
}

float SaveReader::read_float() {
  const std::size_t at = expect(SaveTag::Float32, 4);
  const float v = f32_at(at);
  advance_to(at + 4);
  return v;
}

std::optional<std::string> SaveReader::read_text() {
  const std::size_t at = expect(SaveTag::Text, 1);
  const std::uint8_t present = bytes_[at];
  if (present > 1) fail(pos_, fmt::format("expected text presence 0 or 1, found byte {}", present));
  if (present == 0) {
    advance_to(at + 1);
    return std::nullopt;
  }
  // expect vouched only for the presence byte, so the count and the text need their own checks.
  const std::size_t left = bytes_.size() - at - 1;
  if (left < 4) fail(pos_, "expected the byte count of a text, but the entry ends");
  const std::uint32_t length = u32_at(at + 1);
  // Comparing with what is left, rather than adding the length to an offset, keeps a huge length
  // from overflowing the sum.
  if (length > left - 4)
    fail(pos_, fmt::format("text of {} bytes runs past the end ({} bytes left)", length, left - 4));
  const auto* first = reinterpret_cast<const char*>(bytes_.data() + at + 5);
  std::string text(first, length);
  // For "hi" the count starts at at + 1, the text at at + 5, and the next tag is at at + 7.
  advance_to(at + 5 + length);
  return text;
}

Vec2 SaveReader::read_vec2() {
  const std::size_t at = expect(SaveTag::Vec2, 8);
  const Vec2 v{f32_at(at), f32_at(at + 4)};
  advance_to(at + 8);
  return v;
}

Vec3 SaveReader::read_vec3() {
  const std::size_t at = expect(SaveTag::Vec3, 12);
  const Vec3 v{f32_at(at), f32_at(at + 4), f32_at(at + 8)};
  advance_to(at + 12);
  return v;
}

std::size_t SaveReader::read_list_length() {
  const std::size_t at = expect(SaveTag::ListLength, 4);
  const std::uint32_t length = u32_at(at);
  const std::size_t left = bytes_.size() - at - 4;
  // A loose bound, since even the shortest values, a bool or an absent text, take two bytes.
  if (length > left) fail(pos_, fmt::format("list of {} elements cannot fit in the {} bytes left", length, left));
  advance_to(at + 4);
  return length;
}

void SaveReader::skip_value() {
  if (pos_ >= bytes_.size()) fail(pos_, "expected a value, but the entry ends");
  switch (static_cast<SaveTag>(bytes_[pos_])) {
    case SaveTag::Bool:
      read_bool();
      return;
    case SaveTag::Int32:
      read_int32();
      return;
    case SaveTag::Float32:
      read_float();
      return;
    case SaveTag::Text:
      read_text();
      return;
    case SaveTag::Vec2:
      read_vec2();
      return;
    case SaveTag::Vec3:
      read_vec3();
      return;
    case SaveTag::ListLength:
      // Passes the count alone; the elements follow as ordinary values for later skips.
      read_list_length();
      return;
  }
  // Reached by a byte that matches no tag, as the switch has no default.
  fail(pos_, fmt::format("expected a value, found {} (tag byte {})", save_tag_name(bytes_[pos_]), bytes_[pos_]));
}

std::optional<std::string> framing_problem(std::span<const std::uint8_t> bytes) {
  try {
    // Built inside the try so that an empty entry or a wrong version is reported too. An entry of
    // just the version byte is well formed.
    SaveReader reader(bytes);
    while (!reader.at_end()) reader.skip_value();
    return std::nullopt;
  } catch (const SaveFormatError& e) {
    return e.what();
  }
}

void SaveReader::expect_end() const {
  if (!at_end()) fail(pos_, fmt::format("expected the end of the entry, but {} bytes are left", bytes_.size() - pos_));
}

}  // namespace platform
