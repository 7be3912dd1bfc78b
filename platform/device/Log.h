// Diagnostic log: one plain line per event at info, warning or error level.
#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

namespace log {

void write(LogLevel level, std::string_view text);

template <class... A>
void info(fmt::format_string<A...> f, A&&... a) {
  write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void warning(fmt::format_string<A...> f, A&&... a) {
  write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void error(fmt::format_string<A...> f, A&&... a) {
  write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

// Also writes every line to `file` (the data folder's zadarevu.log); creates its folder.
// Returns false with a line on stderr when the file cannot be opened.
bool open_file(const std::filesystem::path& file);

// Lines below this level are dropped (tools quieten the log this way).
void set_min_level(LogLevel level);

// Stops writing to stderr (tests keep their output readable; the capture still sees every line).
void set_stderr(bool on);

}  // namespace log

// Records every line written while it lives; tests assert on it. Thread-safe.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> lines() const;
  bool contains(std::string_view text) const;
  bool contains(LogLevel level, std::string_view text) const;
  std::size_t count(LogLevel level) const;
  void clear();

  void record(LogLevel level, std::string_view text);

 private:
  mutable std::mutex mutex_;
  std::vector<LogLine> lines_;
};

}  // namespace platform
