// CSV parsing by the usual rules (RFC 4180): quoted fields, doubled quotes, commas and line breaks
// inside quotes, UTF-8 text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct CsvRow {
  std::size_t line = 0;  // 1-based line on which the record starts
  std::vector<std::string> fields;
};

struct CsvError {
  std::size_t line = 0;
  std::string reason;
};

struct CsvTable {
  std::vector<CsvRow> rows;       // every record before the first fault
  std::optional<CsvError> error;  // the first fault; parsing stops there
};

// Parses `text`. Records end at CRLF, LF or CR; a line break inside a quoted field is kept as "\n".
// Blank lines are skipped and a leading UTF-8 byte-order mark is dropped. Faults: a quote inside an
// unquoted field, text after a closing quote, a quoted field still open at the end, and bytes that
// are not UTF-8; the records before the fault are kept.
CsvTable parse_csv(std::string_view text);

}  // namespace platform
