// Reads a save entry back value by value, checking each value's tag against what the loader asks.
#pragma once

#include "platform/core/Math.h"
#include "platform/storage/SaveFormat.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// Every read checks the tag and the payload and throws SaveFormatError (value index, byte offset,
// what was expected) on a mismatch, a malformed payload or the end of the entry. A failed read
// leaves the position where it was. The reader does not copy the bytes: they must outlive it.
class SaveReader {
 public:
  // Throws SaveFormatError when the entry is empty or starts with another format version.
  explicit SaveReader(std::span<const std::uint8_t> bytes);

  bool read_bool();
  std::int32_t read_int32();
  float read_float();
  // std::nullopt for a text written as absent; "" for an empty one.
  std::optional<std::string> read_text();
  Vec2 read_vec2();
  Vec3 read_vec3();
  // NOTE: every element of a list holds at least one value, so a length above the bytes left
  // is refused here; a loader may reserve that many elements without risking a huge allocation.
  std::size_t read_list_length();

  // Reads the next value, whatever its kind: a walk of skips checks that an entry is well formed
  // without knowing what it holds.
  void skip_value();

  bool at_end() const { return pos_ == bytes_.size(); }
  // Throws SaveFormatError when bytes are left over: the entry holds more than the loader read.
  void expect_end() const;

  // Byte offset of the next value, and how many values have been read.
  std::size_t offset() const { return pos_; }
  std::size_t value_index() const { return values_; }

 private:
  // Checks the tag at the position and that `payload` bytes follow it; returns the payload offset.
  std::size_t expect(SaveTag tag, std::size_t payload) const;
  [[noreturn]] void fail(std::size_t at, const std::string& what) const;
  std::uint32_t u32_at(std::size_t at) const;
  float f32_at(std::size_t at) const;
  void advance_to(std::size_t next);

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  std::size_t values_ = 0;
};

// Why the entry is not a well-formed run of values, or nothing.
std::optional<std::string> framing_problem(std::span<const std::uint8_t> bytes);

}  // namespace platform
