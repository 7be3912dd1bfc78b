// A small CSV reader that keeps line numbers for its messages.
#include "platform/text/Csv.h"

#include "platform/text/Utf8.h"

namespace platform {
namespace {

// Splits CSV text into records in one forward pass. run asks read_record for a record, which
// gathers its fields through read_plain or read_quoted; run then checks them for UTF-8 and stores
// the row. The methods share pos_, the next unread byte, and line_, which only take_line_break
// advances. A reader that returns false has already set table.error, and the pass ends there.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

class CsvParser {
 public:
  explicit CsvParser(std::string_view text) : text_(text) {}

  CsvTable run() {
    CsvTable table;
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
    while (pos_ < text_.size()) {
      CsvRow row;
      // Taken before reading, because line breaks inside quoted fields move line_ on.
      row.line = line_;
      if (!read_record(row.fields, table)) return table;
      for (const std::string& field : row.fields) {
        if (!is_valid_utf8(field)) {
          table.error = CsvError{row.line, "text that is not UTF-8"};
          return table;
        }
      }
      // A line holding just "" is a real record with one empty field; only the quote flag tells it
      // from a blank line.
      const bool blank = row.fields.size() == 1 && row.fields[0].empty() && !last_was_quoted_;
      if (!blank) table.rows.push_back(std::move(row));
    }
    return table;
  }

 private:
  bool at_end() const { return pos_ >= text_.size(); }
  char peek() const { return text_[pos_]; }

  // Consumes a line break at the current position, if there is one.
  bool take_line_break() {
    if (at_end()) return false;
    // CR LF is taken as a pair, so it counts as one line.
    if (peek() == '\r') {
      ++pos_;
      if (!at_end() && peek() == '\n') ++pos_;
    } else if (peek() == '\n') {
      ++pos_;
    } else {
      return false;
    }
    ++line_;
    return true;
  }

  // Reads one record up to and including its line break. False on a fault (recorded in `table`).
  bool read_record(std::vector<std::string>& fields, CsvTable& table) {
    for (;;) {
      std::string field;
      last_was_quoted_ = !at_end() && peek() == '"';
      const bool ok = last_was_quoted_ ? read_quoted(field, table) : read_plain(field, table);
      if (!ok) return false;
      fields.push_back(std::move(field));
      if (at_end() || take_line_break()) return true;
      if (peek() == ',') {
        // The loop then reads another field even at the end of the text, so "a," gives two fields,
        // the second empty.
        ++pos_;
        continue;
      }
      // Only a quoted field gets here: read_plain stops at a comma, a line break or the end.
      table.error = CsvError{line_, "text after a closing quote"};
      return false;
    }
  }

  bool read_plain(std::string& field, CsvTable& table) {
    const std::size_t start = pos_;
    while (!at_end() && peek() != ',' && peek() != '\n' && peek() != '\r') {
      if (peek() == '"') {
        table.error = CsvError{line_, "a quote inside an unquoted field (quote the whole field and double the quote)"};
        return false;
      }
      ++pos_;
    }
    field.assign(text_.substr(start, pos_ - start));
    return true;
  }

  bool read_quoted(std::string& field, CsvTable& table) {
    // line_ moves on inside the field, so the opening line is kept for the message.
    const std::size_t opened = line_;
    ++pos_;  // the opening quote
    while (!at_end()) {
      const char c = peek();
      if (c == '"') {
        ++pos_;
        // A quote followed by another stands for one quote character: "a""b" gives a"b.
        if (at_end() || peek() != '"') return true;  // the closing quote
        field += '"';
        ++pos_;
      } else if (c == '\r' || c == '\n') {
        take_line_break();
        field += '\n';
      } else {
        field += c;
        ++pos_;
      }
    }
    table.error = CsvError{opened, "a quoted field that is never closed"};
    return false;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  bool last_was_quoted_ = false;
};

}  // namespace

CsvTable parse_csv(std::string_view text) {
  return CsvParser(text).run();
}

}  // namespace platform
