// Localization tables: loading, merging, fallbacks and right-to-left preparation.
#include "platform/text/Localization.h"

#include "platform/core/World.h"
#include "platform/device/FileRead.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/text/Bidi.h"
#include "platform/text/Csv.h"

#include <algorithm>

namespace platform {
namespace {

// The game's tables are tens of KB.
constexpr std::size_t kMaxTableBytes = std::size_t{4} << 20;

// Strips spaces and tabs at both ends; the result still points into the caller's characters. Only
// header names go through it, so terms and texts keep their outer spaces.
std::string_view trim(std::string_view s) {
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

Localization::Localization(World& world) {
  world.provide<Localization>(this);
}

bool Localization::load_file(const std::filesystem::path& file) {
  const FileRead read = read_regular_file(file, kMaxTableBytes);
  if (!read) {
    log::error("cannot read the text table {} ({}); its terms stay untranslated", log_quoted(file.string()),
               read.problem);
    return false;
  }
  return load_csv(read.bytes, file.string());
}

std::size_t Localization::load_folder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  // If the folder cannot be opened, the iterator equals the end iterator, the loop does not run,
  // and ec is looked at below.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
  if (ec) {
    log::error("cannot list the text folder {}: {}; no texts loaded from it", log_quoted(folder.string()),
               ec.message());
    return 0;
  }
  // Directory order is unspecified. Where two tables give the same text, the later file wins, so
  // sorting makes the outcome repeatable.
  std::sort(files.begin(), files.end());
  std::size_t whole = 0;
  for (const auto& file : files) whole += load_file(file) ? 1 : 0;
  return whole;
}

bool Localization::load_csv(std::string_view text, std::string_view source) {
  const CsvTable table = parse_csv(text);
  const std::string where = log_quoted(source);
  if (!table.rows.empty()) {
    const CsvRow& header = table.rows.front();
    // Column → language index; kNone for ignored columns.
    std::vector<std::size_t> columns(header.fields.size(), kNone);
    // Starts at 1 because the first cell heads the term column; columns[0] stays kNone.
    for (std::size_t c = 1; c < header.fields.size(); ++c) {
      const std::string name(trim(header.fields[c]));
      // Looked up before adding, to tell two cases apart: a language known from an earlier table
      // is reused, while one already present in this header's columns is a duplicate.
      const std::size_t known = language_index(name);
      if (name.empty()) {
        log::warning("{} line {}: column {} has no language name; it is ignored", where, header.line, c + 1);
      } else if (known != kNone && std::find(columns.begin(), columns.end(), known) != columns.end()) {
        log::warning("{} line {}: language {} appears twice; the second column is ignored", where, header.line,
                     log_quoted(name));
      } else {
        columns[c] = add_language(name);
      }
    }
    for (std::size_t r = 1; r < table.rows.size(); ++r) {
      const CsvRow& row = table.rows[r];
      // The parser stores at least one field for each record, so fields[0] exists.
      const std::string& term = row.fields[0];
      if (term.empty()) {
        log::warning("{} line {}: a row without a term; it is ignored", where, row.line);
        continue;
      }
      if (row.fields.size() > columns.size())
        log::warning("{} line {}: {} fields but the header names {} columns; the extra fields are ignored", where,
                     row.line, row.fields.size(), columns.size());
      // Creates the entry even if all the row's texts are empty, so term_count() includes such a
      // term.
      std::vector<std::string>& texts = terms_[term];
      // languages_ only grows, so this never cuts off a text. Terms absent from this table keep
      // their shorter vectors, which text_at allows for.
      texts.resize(languages_.size());
      for (std::size_t c = 1; c < std::min(row.fields.size(), columns.size()); ++c) {
        // An empty cell leaves a text from an earlier table in place instead of erasing it.
        if (columns[c] == kNone || row.fields[c].empty()) continue;
        std::string& slot = texts[columns[c]];
        if (!slot.empty())
          log::warning("{} line {}: term {} already has a text in {}; the later one is kept", where, row.line,
                       log_quoted(term), languages_[columns[c]]);
        slot = row.fields[c];
      }
    }
  }
  // Needed after a partial load too: the rows may have added the current language, which had no
  // index until now, or replaced texts whose prepared form is in visual_.
  language_changed();
  if (table.error) {
    log::error("{} line {}: {}; the rows from there on are not loaded", where, table.error->line, table.error->reason);
    return false;
  }
  return true;
}

void Localization::set_language(std::string_view name) {
  // The name is kept even when no table has it yet, so the language may be set before loading;
  // load_csv resolves it again afterwards.
  language_ = name.empty() ? std::string(kFallbackLanguage) : std::string(name);
  language_changed();
  if (current_ == kNone && !languages_.empty())
    log::warning("no texts for the language {}; the English texts are shown", log_quoted(language_));
}

// Recomputes what is derived from language_ and the tables. It must run after either changes:
// visual_ is keyed by term alone, so old entries would otherwise show the previous language or a
// replaced text.
void Localization::language_changed() {
  current_ = language_index(language_);
  english_ = language_index(kFallbackLanguage);
  right_to_left_ = is_right_to_left_language(language_);
  visual_.clear();
}

// Tries the current language, then English, then the term itself. Although const, it fills visual_
// and warned_, so concurrent calls would race.
std::string Localization::translate(std::string_view term) const {
  if (const std::string* text = text_at(term, current_)) {
    if (!right_to_left_) return *text;
    // Prepared on first use and then reused, so the reordering runs once per term until
    // language_changed empties the map.
    auto it = visual_.find(term);
    if (it == visual_.end()) it = visual_.emplace(std::string(term), prepare_rtl(*text)).first;
    return it->second;
  }
  // Equal indexes mean English is current or neither language is loaded; a second search would
  // find nothing new.
  if (current_ != english_) {
    if (const std::string* english = text_at(term, english_)) {
      warn_once(term, "no " + log_quoted(language_) + " text for the term " + log_quoted(term) +
                          "; the English text is shown");
      return *english;
    }
  }
  const std::string missing =
      language_ == kFallbackLanguage ? "no English text" : "no " + log_quoted(language_) + " or English text";
  warn_once(term, missing + " for the term " + log_quoted(term) + "; the term itself is shown");
  return std::string(term);
}

// An unknown language gives kNone, which text_at turns into null, so it reads the same as a
// missing text.
std::optional<std::string> Localization::lookup(std::string_view term, std::string_view language) const {
  const std::string* text = text_at(term, language_index(language));
  return text ? std::optional<std::string>(*text) : std::nullopt;
}

bool Localization::has_language(std::string_view name) const {
  return language_index(name) != kNone;
}

// The match is exact, including case. The index is the position in languages_ and stays valid
// because names are only appended.
std::size_t Localization::language_index(std::string_view name) const {
  const auto it = std::find(languages_.begin(), languages_.end(), name);
  return it == languages_.end() ? kNone : static_cast<std::size_t>(it - languages_.begin());
}

std::size_t Localization::add_language(std::string name) {
  const std::size_t existing = language_index(name);
  if (existing != kNone) return existing;
  languages_.push_back(std::move(name));
  return languages_.size() - 1;
}

// Returns null for an unknown language, an unknown term, a vector too short for the language and
// an empty text alike. The pointer leads into terms_, so a later load may change the text behind
// it.
const std::string* Localization::text_at(std::string_view term, std::size_t language) const {
  if (language == kNone) return nullptr;
  const auto it = terms_.find(term);
  if (it == terms_.end() || language >= it->second.size() || it->second[language].empty()) return nullptr;
  return &it->second[language];
}

void Localization::warn_once(std::string_view term, std::string_view message) const {
  // The language is part of the key, so a term missing in both Spanish and Arabic is reported once
  // for each. Keys are never removed, so switching back does not repeat the warning.
  std::string key = language_ + '\n';
  key += term;
  if (warned_.insert(std::move(key)).second) log::warning("{}", message);
}

}  // namespace platform
