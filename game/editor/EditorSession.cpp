// The editor's lasting state.
#include "game/editor/EditorSession.h"

namespace game::editor {

namespace {

// The cursor's first place: the middle of what the level covers.
void centre_cursor(EditorSession& session) {
  // draft() starts a new level when there is none, and start_new calls this function, so draft_
  // must be set before it or the two would call each other without end.
  const EditArea a = session.draft().area();
  session.cursorX = (a.min_x + a.max_x) / 2;
  session.cursorZ = (a.min_z + a.max_z) / 2;
}

}  // namespace

EditorSession& EditorSession::current() {
  static EditorSession session;
  return session;
}

std::optional<PlayerLevels> EditorSession::levels() const {
  if (!data_) return std::nullopt;
  return PlayerLevels(*data_);
}

// Creates an empty level on first use, so the reference is valid until the draft is next replaced
// or reset.
LevelDraft& EditorSession::draft() {
  if (!draft_) start_new();
  return *draft_;
}

void EditorSession::start_new() {
  draft_ = std::make_unique<LevelDraft>();
  source.reset();
  name.clear();
  centre_cursor(*this);
}

void EditorSession::open(LevelDocument document, std::optional<std::filesystem::path> from, std::string title) {
  draft_ = std::make_unique<LevelDraft>(std::move(document));
  source = std::move(from);
  name = std::move(title);
  centre_cursor(*this);
}

// Returns the error, or an empty string on success. A file that fails to open leaves the current
// draft untouched.
std::string EditorSession::open_file(const std::filesystem::path& file) {
  OpenedLevel opened = open_level_file(file);
  if (!opened.document) return opened.error;
  open(std::move(*opened.document), file, name_for_file(file));
  return {};
}

void EditorSession::reset() {
  draft_.reset();
  data_.reset();
  source.reset();
  name.clear();
  cursorX = cursorZ = 0;
  // Assigned in place, so references to the palette's tool and kinds, as the controller holds,
  // stay bound.
  palette = {};
}

std::array<TileKind, kToolCount> EditorSession::Palette::first_kinds() {
  std::array<TileKind, kToolCount> kinds{};
  for (std::size_t i = 0; i < kToolCount; ++i)
    kinds[i] = TileKind{kTools[i].tool, MoveDir::Left, false, kTools[i].tool == Tool::Still};
  return kinds;
}

std::string name_for_file(const std::filesystem::path& file) {
  // A stem that name_problem objects to becomes an empty name.
  const std::string stem = file.stem().string();
  return name_problem(stem) ? std::string() : stem;
}

}  // namespace game::editor
