// The localization service: texts by term and language from CSV tables, the current language,
// fallbacks, and right-to-left preparation for the languages that need it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

// A table is a CSV file: a header row whose first cell names the term column and whose other cells
// name languages ("English", "Spanish" ...), then one row per term. An empty cell means "no text".
// Several tables merge; a term given again for a language replaces the earlier text, with a warning.
// Main thread only.
class Localization {
 public:
  static constexpr std::string_view kFallbackLanguage = "English";

  Localization() = default;
  // Registers with the world, so components reach it with world().service<Localization>().
  explicit Localization(World& world);

  // Adds one table. Returns true when the whole file was read. On a fault, one error line names
  // the file and line, and the rows before the fault are kept.
  bool load_file(const std::filesystem::path& file);
  // Adds every .csv file of `folder` in name order; returns how many were read whole.
  std::size_t load_folder(const std::filesystem::path& folder);
  // Adds a table given as text; `source` names it in messages.
  bool load_csv(std::string_view text, std::string_view source);

  // Makes `name` the current language. An empty name means English.
  void set_language(std::string_view name);
  const std::string& language() const { return language_; }
  bool is_right_to_left() const { return right_to_left_; }

  // The text of `term` in the current language, in visual order when the language is written
  // right to left. Missing there: the English text; missing in English too: the term itself. Each
  // fallback writes one warning line the first time it happens for that term and language.
  std::string translate(std::string_view term) const;
  // The text as the table holds it (logical order), without fallback or warning.
  std::optional<std::string> lookup(std::string_view term, std::string_view language) const;

  const std::vector<std::string>& languages() const { return languages_; }
  bool has_language(std::string_view name) const;
  std::size_t term_count() const { return terms_.size(); }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  std::size_t language_index(std::string_view name) const;
  std::size_t add_language(std::string name);
  const std::string* text_at(std::string_view term, std::size_t language) const;
  void warn_once(std::string_view term, std::string_view message) const;
  void language_changed();

  std::vector<std::string> languages_;
  // term → text per language index; an empty text is a missing one.
  std::map<std::string, std::vector<std::string>, std::less<>> terms_;
  std::string language_{kFallbackLanguage};
  std::size_t current_ = kNone;
  std::size_t english_ = kNone;
  bool right_to_left_ = false;

  // Fallbacks already reported, as language + '\n' + term.
  mutable std::set<std::string, std::less<>> warned_;
  // Prepared right-to-left texts of the current language, by term.
  mutable std::map<std::string, std::string, std::less<>> visual_;
};

}  // namespace platform
