// Comparing a program's JSON with the part of it a test expects.
#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace zr_test {

// Every key of `expected` is in `actual` with a matching value: objects by their keys, arrays
// element by element and of the same length, anything else equal (numbers by value, so 2 matches
// 2.0). `where` is the JSON pointer the failures name.
inline void ExpectJsonPart(const nlohmann::json& actual, const nlohmann::json& expected, const std::string& where) {
  if (expected.is_object()) {
    ASSERT_TRUE(actual.is_object()) << where << ": " << actual.dump();
    for (const auto& [key, value] : expected.items()) {
      ASSERT_TRUE(actual.contains(key)) << where << "/" << key << " is missing";
      ExpectJsonPart(actual[key], value, where + "/" + key);
    }
  } else if (expected.is_array()) {
    ASSERT_TRUE(actual.is_array()) << where << ": " << actual.dump();
    ASSERT_EQ(actual.size(), expected.size()) << where << ": " << actual.dump();
    for (std::size_t i = 0; i < expected.size(); ++i)
      ExpectJsonPart(actual[i], expected[i], where + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(actual, expected) << where;
  }
}

}  // namespace zr_test
