// Reading the story table with the same strictness as the level files.
#include "game/state/StoryFile.h"

#include "game/state/EnumJson.h"
#include "platform/device/FileRead.h"
#include "platform/device/LogText.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"
#include "platform/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <system_error>

namespace game {
namespace {

// An object of up to a few hundred levels, each a list of line objects.
constexpr platform::JsonLimits kStoryLimits{8, 1024};

// The enumerations and the counter may be left out, and then keep the defaults of a fresh dlg,
// passed here as the fallbacks. The text has no fallback and must be there.
dlg read_line(platform::JsonReader& r) {
  dlg line;
  line.character = r.get("character", line.character);
  line.dialogType = r.get("dialogType", line.dialogType);
  line.dialogCounter = r.get("dialogCounter", line.dialogCounter);
  line.counter = r.get("counter", line.counter);
  if (line.counter < 0) r.fail_at("counter", "a move count or a delay cannot be negative");
  line.text = r.require<std::string>("text");
  // require is content with a text that is present but empty, so that case is refused separately.
  if (line.text->empty()) r.fail_at("text", "a story line needs the term of its text");
  return line;
}

StoryTable read_story(const nlohmann::json& doc) {
  platform::JsonReader r(doc);
  r.expect_object();
  StoryTable story;
  for (const auto& item : doc.items()) {
    const std::string& key = item.key();
    int index = -1;
    // from_chars skips no spaces and stops at the first character that is not part of the number.
    // So "12a" is caught by the end check, "99999999999" by the error code as too large for an
    // int, and "-1" by the sign check.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (key.empty() || error != std::errc{} || end != key.data() + key.size() || index < 0)
      r.fail_at(key, "a key must be a catalogue index in decimal");
    // Creates the entry before its lines are read, so a key with an empty list still appears in
    // the table, with no lines.
    std::vector<dlg>& lines = story[index];
    r.read_list(key, [&](platform::JsonReader& e) { lines.push_back(read_line(e)); });
  }
  r.finish();
  return story;
}

StoryFileResult failure(std::string_view source, std::string_view reason) {
  // The error line, with control characters escaped as the level files' are.
  StoryFileResult result;
  result.error = platform::log_escaped(std::string(source) + ": " + std::string(reason));
  return result;
}

}  // namespace

StoryFileResult parse_story_json(std::string_view text, std::string_view source) {
  // Checked here as well as in read_story_file, since text can be passed in directly. Exactly
  // 1048576 bytes still passes; one more is refused.
  if (text.size() > kMaxStoryFileBytes)
    return failure(source, "larger than " + std::to_string(kMaxStoryFileBytes) + " bytes");
  try {
    // The limits are applied to the raw text first, before parse_json builds a document in memory
    // from it.
    platform::check_json_structure(text, kStoryLimits);
    const nlohmann::json doc = platform::parse_json(text);
    StoryFileResult result;
    result.story = read_story(doc);
    return result;
  } catch (const platform::JsonError& e) {
    // Errors of structure, syntax and content arrive here alike as a JsonError; the partly read
    // table is dropped, and the result carries only the error line.
    return failure(source, e.what());
  }
}

StoryFileResult read_story_file(const std::filesystem::path& file) {
  const std::string source = file.string();
  const platform::FileRead read = platform::read_regular_file(file, kMaxStoryFileBytes);
  if (!read) return failure(source, "cannot open: " + read.problem);
  return parse_story_json(read.bytes, source);
}

}  // namespace game
