// Reading the editor mode's script.
#include "app/sim/EditorScript.h"

#include "game/editor/PlayerLevels.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace game::sim {

namespace {

// Turns the text of an editor script into a list of tokens, stopping at the first word it can't
// read. parse_editor_moves splits the text at white space and sends words that start with the edit
// prefix to read_edit, which cuts them at the colons and checks them against the kShapes table.
// Other words go one at a time through parse_scene_moves, and the resulting scene token is wrapped
// in an editor token. Helpers return an error text, empty on success, and the caller adds the
// token's place and spelling.
constexpr std::string_view kPrefix = "edit:";
constexpr int kFarthestSlot = 100;  // beyond any board's reach: surely a typing slip

// Keeps empty fields, so "place::1" gives "place", "" and "1", and an empty text gives one empty
// field. The result therefore has at least one element, which lets read_edit call front()
// unchecked. The views point into the caller's text.
std::vector<std::string_view> fields(std::string_view text) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t colon = text.find(':', start);
    out.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
    if (colon == std::string_view::npos) return out;
    start = colon + 1;
  }
}

// The whole field must be consumed, so "7x" fails, as do an empty field and "+7", since from_chars
// takes a minus sign but no plus.
bool number(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= -kFarthestSlot && out <= kFarthestSlot;
}

struct Shape {
  std::string_view verb;
  EditAction action;
  std::size_t args;  // fields after the verb
  bool kind;         // the first of them is a kind
  std::string_view usage;
};

// The count excludes the verb but includes the kind: "place" has 3, a kind and two slot numbers.
// After any kind, at most four numbers may remain, because read_edit has four places to put them.
constexpr Shape kShapes[] = {
    {"place", EditAction::Place, 3, true, "edit:place:KIND:X:Z"},
    {"remove", EditAction::Remove, 2, false, "edit:remove:X:Z"},
    {"rotate", EditAction::Rotate, 2, false, "edit:rotate:X:Z"},
    {"raise", EditAction::Raise, 2, false, "edit:raise:X:Z"},
    {"select", EditAction::Select, 1, true, "edit:select:KIND"},
    {"tap", EditAction::Tap, 2, false, "edit:tap:X:Z"},
    {"drag", EditAction::Drag, 4, false, "edit:drag:X:Z:X2:Z2"},
    {"undo", EditAction::Undo, 0, false, "edit:undo"},
    {"redo", EditAction::Redo, 0, false, "edit:redo"},
    {"save", EditAction::Save, 1, false, "edit:save:NAME"},
    {"draft", EditAction::SaveDraft, 1, false, "edit:draft:NAME"},
    {"play", EditAction::Play, 0, false, "edit:play"},
};

// Reads one edit token, or says what is wrong with it.
std::string read_edit(std::string_view text, EditorToken& token) {
  const std::vector<std::string_view> f = fields(text.substr(kPrefix.size()));
  const Shape* shape = nullptr;
  for (const Shape& s : kShapes)
    if (s.verb == f.front()) shape = &s;
  if (!shape)
    return "unknown edit (edit:place, remove, rotate, raise, select, tap, drag, undo, redo, save, draft, play)";
  // This exact count makes the indexing below valid, and it also keeps colons out of a save's
  // name: "edit:save:a:b" has three fields where two are expected.
  if (f.size() != shape->args + 1) return fmt::format("it is written {}", shape->usage);
  token.action = shape->action;
  std::size_t next = 1;
  if (shape->kind) {
    std::string why;
    const auto kind = editor::parse_kind(f[next++], &why);
    if (!kind) return why;
    token.kind = *kind;
  }
  if (token.action == EditAction::Save || token.action == EditAction::SaveDraft) {
    token.name = std::string(f[next]);
    if (const auto why = editor::name_problem(token.name)) return *why;
    return {};
  }
  // Numbers fill these in order, starting after the kind if there was one. For "edit:drag:1:2:3:4"
  // that is x=1, z=2, x2=3, z2=4; for "edit:select:KIND" no field is left and the loop doesn't
  // run.
  int* slots[] = {&token.x, &token.z, &token.x2, &token.z2};
  for (std::size_t i = 0; next < f.size(); ++i, ++next)
    if (!number(f[next], *slots[i]))
      return fmt::format("\"{}\" is not a slot (a whole number from {} to {})", f[next], -kFarthestSlot, kFarthestSlot);
  return {};
}

}  // namespace

EditorScript parse_editor_moves(std::string_view text) {
  EditorScript script;
  std::istringstream in{std::string(text)};
  std::string word;
  std::size_t place = 0;
  while (in >> word) {
    ++place;
    if (script.tokens.size() >= kMaxTokens) {
      script.error = fmt::format("more than {} tokens", kMaxTokens);
      return script;
    }
    EditorToken token;
    token.text = word;
    std::string why;
    if (std::string_view(word).starts_with(kPrefix)) {
      why = read_edit(word, token);
    } else {
      const SceneScript scene = parse_scene_moves(word);
      if (!scene.ok() || scene.tokens.size() != 1) {
        why = scene.error;
        // The scene script numbers its one token 1: say this token's place instead.
        if (const std::size_t colon = why.find(": "); colon != std::string::npos) why = why.substr(colon + 2);
      } else {
        // The action stays at its default, Scene, which marks the token as one for the scene mode.
        token.scene = scene.tokens.front();
      }
    }
    if (!why.empty()) {
      // Tokens read before the bad one stay in the script, so callers have to check ok() rather
      // than whether the list is empty.
      script.error = fmt::format("token {} \"{}\": {}", place, word, why);
      return script;
    }
    script.tokens.push_back(std::move(token));
  }
  return script;
}

}  // namespace game::sim
