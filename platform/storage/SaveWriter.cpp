// Little-endian encoder of save entries.
#include "platform/storage/SaveWriter.h"
#include "platform/core/LibraryGaps.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace platform {

// Encodes save entries into one growing byte buffer that starts with the format version. Each
// write method appends a tag byte through tag(), which also counts the value, and then the
// payload; numbers pass through put_u32, so their byte order does not depend on the machine. Text
// and list lengths are checked before the tag goes in, so a refused value leaves the buffer as it
// was. take() hands the buffer over and puts the writer back in its starting state.
const char* save_tag_name(std::uint8_t tag) {
  switch (static_cast<SaveTag>(tag)) {
    case SaveTag::Bool:
      return "bool";
    case SaveTag::Int32:
      return "int32";
    case SaveTag::Float32:
      return "float32";
    case SaveTag::Text:
      return "text";
    case SaveTag::Vec2:
      return "vec2";
    case SaveTag::Vec3:
      return "vec3";
    case SaveTag::ListLength:
      return "list length";
  }
  return "unknown tag";
}

SaveWriter::SaveWriter() {
  bytes_.push_back(kSaveFormatVersion);
}

void SaveWriter::tag(SaveTag t) {
  bytes_.push_back(static_cast<std::uint8_t>(t));
  ++values_;
}

void SaveWriter::put_u32(std::uint32_t v) {
  // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
  const std::uint8_t le[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                              static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
  bytes_.insert(bytes_.end(), le, le + 4);
}

void SaveWriter::put_f32(float v) {
  put_u32(platform::bit_cast<std::uint32_t>(v));
}

void SaveWriter::write_bool(bool value) {
  tag(SaveTag::Bool);
  bytes_.push_back(value ? 1 : 0);
}

void SaveWriter::write_int32(std::int32_t value) {
  tag(SaveTag::Int32);
  // The cast wraps modulo 2^32, so -1 is stored as FF FF FF FF.
  put_u32(static_cast<std::uint32_t>(value));
}

void SaveWriter::write_float(float value) {
  tag(SaveTag::Float32);
  put_f32(value);
}

void SaveWriter::write_text(std::optional<std::string_view> text) {
  if (text && text->size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("save entry: a text longer than 4 GiB cannot be written");
  tag(SaveTag::Text);
  // This presence byte keeps absent and empty apart: absent ends after the 0, while "" is a 1
  // followed by four zero length bytes.
  bytes_.push_back(text ? 1 : 0);
  if (!text) return;
  put_u32(static_cast<std::uint32_t>(text->size()));
  bytes_.insert(bytes_.end(), text->begin(), text->end());
}

void SaveWriter::write_vec2(const Vec2& value) {
  tag(SaveTag::Vec2);
  put_f32(value.x);
  put_f32(value.y);
}

void SaveWriter::write_vec3(const Vec3& value) {
  tag(SaveTag::Vec3);
  put_f32(value.x);
  put_f32(value.y);
  put_f32(value.z);
}

void SaveWriter::write_list_length(std::size_t length) {
  if (length > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("save entry: a list longer than 2^32 - 1 elements cannot be written");
  tag(SaveTag::ListLength);
  put_u32(static_cast<std::uint32_t>(length));
}

SaveBytes SaveWriter::take() {
  SaveBytes out = std::move(bytes_);
  bytes_.assign(1, kSaveFormatVersion);
  values_ = 0;
  return out;
}

}  // namespace platform
