// The error of reading a JSON document: where it is (a JSON pointer, or a line and column) and why.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace platform {

class JsonError : public std::runtime_error {
 public:
  // An error at the value whose JSON pointer is `path` ("" is the document itself).
  JsonError(std::string path, std::string reason);
  // An error in the text itself, at a 1-based line and column (columns count characters).
  JsonError(std::size_t line, std::size_t column, std::string reason);

  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  // 0 for errors found in a parsed document (those have a path instead).
  std::size_t line() const { return line_; }
  std::size_t column() const { return column_; }
  // "/tiles/3/pos", "the document root" or "line 3, column 7".
  std::string where() const;

 private:
  std::string path_;
  std::string reason_;
  std::size_t line_ = 0;
  std::size_t column_ = 0;
};

}  // namespace platform
