// Builds a save entry: typed values appended in the order the loader will read them back.
#pragma once

#include "platform/core/Math.h"
#include "platform/storage/SaveFormat.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// Writes the format version byte, then one tagged value per call (layout in SaveFormat.h).
// A list is its length followed by its elements; records inside are written field by field.
class SaveWriter {
 public:
  SaveWriter();

  void write_bool(bool value);
  void write_int32(std::int32_t value);
  void write_float(float value);
  // std::nullopt writes an absent text, which reads back as std::nullopt and never as "".
  void write_text(std::optional<std::string_view> text);
  void write_vec2(const Vec2& value);
  void write_vec3(const Vec3& value);
  // Throws std::length_error beyond 2^32 - 1 elements (no game list comes near).
  void write_list_length(std::size_t length);

  // Values written so far (the version byte is not one).
  std::size_t value_count() const { return values_; }
  const SaveBytes& bytes() const { return bytes_; }
  // Hands the entry over; the writer then starts a new entry (just the version byte).
  SaveBytes take();
  void reserve(std::size_t bytes) { bytes_.reserve(bytes); }

 private:
  void tag(SaveTag t);
  void put_u32(std::uint32_t v);
  void put_f32(float v);

  SaveBytes bytes_;
  std::size_t values_ = 0;
};

}  // namespace platform
