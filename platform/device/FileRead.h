// Reading a file the game is given (settings, levels, texts, sounds, pictures): a regular file
// only, never more than a set size, and never a wait on a pipe or a device.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct FileRead {
  std::string bytes;
  std::string problem;       // why the file was not read ("not a regular file (a FIFO)" ...); empty when read
  bool missing = false;      // there is no such file
  unsigned permissions = 0;  // the file's permission bits (0644 ...), when it was read
  explicit operator bool() const { return problem.empty(); }
};

// The whole file, when it is a regular file (a link to one counts) of at most `max_bytes` bytes.
// A FIFO, a device, a socket or a folder is refused without being read, and without waiting.
FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes);

// The same checks for a file that a library opens by its name: why it must not be opened, or
// nothing. "no such file" when it is missing.
std::optional<std::string> regular_file_problem(const std::filesystem::path& file, std::size_t max_bytes);

}  // namespace platform
