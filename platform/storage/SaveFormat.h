// The layout of a save entry: a format version byte, then tagged values in little-endian order.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

using SaveBytes = std::vector<std::uint8_t>;

// The first byte of every entry. Bump it when the layout of a value changes; readers refuse
// any other version rather than guess.
inline constexpr std::uint8_t kSaveFormatVersion = 1;

// Every value starts with one of these bytes, so a reader that expects a different kind of value
// (an entry written by another build, a damaged blob) stops with an error instead of misreading.
//   Bool       one byte, 0 or 1
//   Int32      four bytes, two's complement
//   Float32    four bytes, IEEE 754 bits
//   Text       one byte 0 (absent) or 1 (present); if present a uint32 byte count, then UTF-8 bytes
//   Vec2, Vec3 two or three Float32 payloads
//   ListLength uint32 element count
enum class SaveTag : std::uint8_t {
  Bool = 1,
  Int32 = 2,
  Float32 = 3,
  Text = 4,
  Vec2 = 5,
  Vec3 = 6,
  ListLength = 7,
};

// The name of a tag for error lines ("int32", "text" ...), or "unknown tag" for a stray byte.
const char* save_tag_name(std::uint8_t tag);

// A save entry that does not hold what its reader asked for: bad version, another kind of value,
// a malformed payload or the end of the entry. The message names the value index, the byte
// offset and what was expected. The entry's loader catches it and treats the entry as unusable.
class SaveFormatError : public std::runtime_error {
 public:
  SaveFormatError(std::size_t value_index, std::size_t offset, const std::string& what)
      : std::runtime_error(what), value_index_(value_index), offset_(offset) {}
  std::size_t value_index() const { return value_index_; }
  std::size_t offset() const { return offset_; }

 private:
  std::size_t value_index_;
  std::size_t offset_;
};

}  // namespace platform
