// Diagnostic log on spdlog: stderr, an optional log file, and test captures.
#include "platform/device/Log.h"

#include "platform/device/FileWrite.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <iostream>

namespace platform {
namespace {

// Sends each log line to the live captures, then, if its level is high enough, to stderr and the
// log file. One shared state holds the outputs and settings, and its mutex guards them, so lines
// from several threads do not mix. The file logger exists only after open_file succeeds, while the
// console logger is made at the first line that needs it. Captures add and remove themselves
// through their constructor and destructor; the state holds plain pointers and does not own them.
struct LogState {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  std::vector<LogCapture*> captures;
  LogLevel min_level = LogLevel::Info;
  bool to_stderr = true;
};

LogState& state() {
  // Built on first use, so a line logged while other static objects are still being set up finds
  // it ready.
  static LogState s;
  return s;
}

spdlog::level::level_enum to_spdlog(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Info:
      break;
  }
  return spdlog::level::info;
}

std::shared_ptr<spdlog::logger> make_console() {
  auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
  auto logger = std::make_shared<spdlog::logger>("zadarevu", sink);
  logger->set_pattern("[%l] %v");
  return logger;
}

}  // namespace

namespace log {

void write(LogLevel level, std::string_view text) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // Captures come before the level check, so they also get lines the outputs drop. The state's
  // mutex is held while record takes the capture's own; LogCapture methods must not take them in
  // the opposite order.
  for (LogCapture* capture : s.captures) capture->record(level, text);
  // Relies on the enum's order: Info, Warning, Error.
  if (level < s.min_level) return;
  if (s.to_stderr) {
    if (!s.console) s.console = make_console();
    // The text is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    s.console->log(to_spdlog(level), "{}", text);
  }
  if (s.file) {
    s.file->log(to_spdlog(level), "{}", text);
    // Flushing each line keeps it out of the process's buffer, where a crash would lose it.
    s.file->flush();
  }
}

bool open_file(const std::filesystem::path& file) {
  std::error_code ec;
  // The result is not checked: if the folder is missing, making the file fails next and reports
  // it.
  if (!file.parent_path().empty()) create_owner_only_folder(file.parent_path(), ec);
  // The log names the player's folders: it is the player's alone, as the save is.
  if (const auto problem = make_owner_only_file(file)) {
    std::cerr << "[error] cannot open the log file " << file << ": " << *problem << "; logging to stderr only\n";
    return false;
  }
  try {
    // The sink appends by default, so earlier lines stay. The file must already exist with its
    // owner-only mode, since the sink would create it with default permissions.
    auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string());
    auto logger = std::make_shared<spdlog::logger>("zadarevu-file", sink);
    logger->set_pattern("%Y-%m-%d %H:%M:%S [%l] %v");
    // Locked only for the swap; a second call replaces the earlier file.
    std::lock_guard lock(state().mutex);
    state().file = logger;
    return true;
  } catch (const spdlog::spdlog_ex& e) {
    std::cerr << "[error] cannot open the log file " << file << ": " << e.what() << "; logging to stderr only\n";
    return false;
  }
}

void set_min_level(LogLevel level) {
  std::lock_guard lock(state().mutex);
  state().min_level = level;
}

void set_stderr(bool on) {
  std::lock_guard lock(state().mutex);
  state().to_stderr = on;
}

}  // namespace log

LogCapture::LogCapture() {
  std::lock_guard lock(state().mutex);
  state().captures.push_back(this);
}

LogCapture::~LogCapture() {
  // Waits for a write in progress, so no line is recorded into a destroyed capture.
  std::lock_guard lock(state().mutex);
  auto& c = state().captures;
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

void LogCapture::record(LogLevel level, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
  // Returns a copy, which the caller can walk while other threads keep logging.
  std::lock_guard lock(mutex_);
  return lines_;
}

bool LogCapture::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  // One line must match both level and text.
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.level == level && l.text.find(text) != std::string::npos; });
}

std::size_t LogCapture::count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(
      std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.level == level; }));
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace platform
