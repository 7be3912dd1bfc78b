// Standard library pieces the browser build's older library (LLVM 14's libc++) lacks, under our
// own names: the standard ones wherever the library has them.
#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#if __has_include(<bit>)
#include <bit>
#endif

#if __has_include(<stop_token>)
#include <stop_token>
#endif

namespace platform {

// std::stop_token and std::stop_source; where the library has none (the browser build, which runs
// no second thread that could be asked), a token never asked to stop.
#if __has_include(<stop_token>)
using std::stop_source;
using std::stop_token;
#else
class stop_token {
 public:
  bool stop_requested() const noexcept { return false; }
};

class stop_source {
 public:
  stop_token get_token() const noexcept { return {}; }
  bool request_stop() noexcept { return false; }
};
#endif

// std::bit_cast.
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
  return std::bit_cast<To>(from);
#else
  return __builtin_bit_cast(To, from);
#endif
}

// std::from_chars for a double through strtod: the same text accepted (no leading space or '+',
// decimal only) and the same result. What from_chars below falls back on where the library has none.
inline std::from_chars_result from_chars_by_strtod(const char* first, const char* last, double& value) {
  const auto c = first < last ? static_cast<unsigned char>(*first) : '\0';
  const char* digits = first < last && *first == '-' ? first + 1 : first;
  const bool hex = last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  if (first == last || std::isspace(c) || c == '+') return {first, std::errc::invalid_argument};
  // Hexadecimal is not read: "0x10" is the number 0 followed by other text.
  const std::string text(first, hex ? digits + 1 : last);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  const auto used = end - text.c_str();
  if (used == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = parsed;
  return {first + used, std::errc{}};
}

// std::from_chars for a double.
inline std::from_chars_result from_chars(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
  return std::from_chars(first, last, value);
#else
  return from_chars_by_strtod(first, last, value);
#endif
}

}  // namespace platform
