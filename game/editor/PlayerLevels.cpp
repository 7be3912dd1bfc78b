// The player's levels folder: names, listing, saving and the best results.
#include "game/editor/PlayerLevels.h"

#include "game/editor/LiveProof.h"
#include "game/state/LevelFile.h"
#include "game/state/ReplayFile.h"
#include "platform/device/FileRead.h"
#include "platform/device/FileWrite.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace game::editor {

namespace {

constexpr std::string_view kLevelExtension = ".json";
constexpr std::string_view kSetAsideExtension = ".bad";
constexpr std::size_t kMaxResultsBytes = std::size_t{1} << 20;
// The proof a listing runs for each level's optimum: smaller than the editor's, as a list has many.
constexpr std::size_t kListStateLimit = 200'000;
constexpr int kMaxStars = 3;

// Plain ASCII ranges, independent of the locale. Dots and slashes are left out, so a valid name is
// one path component and file_for keeps it in its folder.
bool name_character(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' || c == '_';
}
bool letter_or_digit(char c) {
  return name_character(c) && c != ' ' && c != '-' && c != '_';
}

// A folder that is missing or cannot be read sets ec and gives an empty or shortened list, not an
// exception.
std::vector<std::filesystem::path> level_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::filesystem::path& p = it->path();
    const std::string stem = p.stem().string();
    if (p.extension() != kLevelExtension || stem.empty() || stem.front() == '.') continue;
    if (!it->is_regular_file(ec)) continue;
    files.push_back(p);
  }
  // Directory order is unspecified. Sorting before the cut makes the kept files the first by path,
  // the same ones each time.
  std::sort(files.begin(), files.end());
  if (files.size() > kMaxListedFiles) files.resize(kMaxListedFiles);
  return files;
}

// Asks the file system whether both paths lead to one file, so different spellings of a path
// match. When the comparison fails, as with a missing file, the answer is no.
bool same_file(const std::filesystem::path& a, const std::optional<std::filesystem::path>& b) {
  std::error_code ec;
  return b && std::filesystem::equivalent(a, *b, ec);
}

// The level scene a player's level plays in: the one its name gives when that is a level scene.
std::string_view scene_for(const Level& level) {
  const std::string_view scene = scene_of(level.name);
  for (const std::string_view known : kPlayerLevelScenes)
    if (scene == known) return known;
  return kPlayerLevelScenes.front();
}

}  // namespace

// The empty check comes first because front and back need at least one character. "cave-2" passes,
// "-cave" and "cave " do not.
std::optional<std::string> name_problem(std::string_view name) {
  if (name.empty()) return "a level needs a name";
  if (name.size() > kMaxNameLength) return fmt::format("a name has at most {} characters", kMaxNameLength);
  if (!std::all_of(name.begin(), name.end(), name_character))
    return "a name has only letters a to z, digits, spaces, \"-\" and \"_\"";
  if (!letter_or_digit(name.front())) return "a name begins with a letter or a digit";
  if (name.back() == ' ') return "a name does not end in a space";
  return std::nullopt;
}

// Reads under the Record rules, the ones list uses for drafts, so a level that is not playable yet
// can still be opened for editing.
OpenedLevel open_level_file(const std::filesystem::path& file) {
  LevelFileResult read = read_level_file(file, LevelFileRules::Record);
  if (!read) return {std::nullopt, read.error};
  return {LevelDocument{std::move(*read.level), {std::move(read.hintPickups), read.tutorial}}, {}};
}

PlayerLevels::PlayerLevels(std::filesystem::path dataFolder)
    : data_(std::move(dataFolder)), folder_(data_ / kLevelsFolderName) {}

// Only builds the path: it neither checks the name nor touches the disk, so save calls
// name_problem first.
std::filesystem::path PlayerLevels::file_for(std::string_view name, SaveKind kind) const {
  const std::filesystem::path file = std::string(name) + std::string(kLevelExtension);
  return kind == SaveKind::Draft ? folder_ / kDraftsFolderName / file : folder_ / file;
}

// A name must be free in both folders, so a draft can later be finished under it without meeting
// another level. With a draft "level 1" and a finished "level 2" the answer is "level 3". Nothing
// is reserved until a save.
std::string PlayerLevels::free_name() const {
  std::error_code ec;
  for (int n = 1;; ++n) {
    std::string name = fmt::format("level {}", n);
    if (!std::filesystem::exists(file_for(name, SaveKind::Finished), ec) &&
        !std::filesystem::exists(file_for(name, SaveKind::Draft), ec))
      return name;
  }
}

std::vector<PlayerLevel> PlayerLevels::list() const {
  std::vector<PlayerLevel> out;
  const std::map<std::string, LevelResult> results = read_results();
  for (const SaveKind kind : {SaveKind::Finished, SaveKind::Draft}) {
    const bool draft = kind == SaveKind::Draft;
    for (const std::filesystem::path& file : level_files(draft ? folder_ / kDraftsFolderName : folder_)) {
      PlayerLevel entry;
      entry.name = file.stem().string();
      entry.file = file;
      entry.draft = draft;
      // Finished levels must pass the stricter Playable rules. A file that fails is still listed,
      // with its error in place of a document.
      LevelFileResult read = read_level_file(file, draft ? LevelFileRules::Record : LevelFileRules::Playable);
      if (!read) {
        entry.error = read.error;
        out.push_back(std::move(entry));
        continue;
      }
      const ProofAnswer proof = LiveProof::prove(0, *read.level, kListStateLimit);
      // The value -1 covers a level that cannot be won, one that is not playable and one the
      // smaller state limit left unproven.
      entry.optimum = proof.solvable() ? proof.optimum : -1;
      if (const auto r = results.find(level_content_hash(*read.level)); r != results.end()) {
        entry.bestMoves = r->second.bestMoves;
        entry.stars = r->second.stars;
      }
      // The level is moved out here, so the proof and the content hash above must have read it
      // already.
      entry.document = LevelDocument{std::move(*read.level), {std::move(read.hintPickups), read.tutorial}};
      out.push_back(std::move(entry));
    }
  }
  return out;
}

// All checks come before the first write, so a bad name, a clash or a failed proof leaves the disk
// as it was. The outcome holds either the written file or the reason.
SaveOutcome PlayerLevels::save(const LevelDocument& document, std::string_view name, SaveKind kind,
                               const std::optional<std::filesystem::path>& replacing) const {
  if (const auto why = name_problem(name)) return {{}, platform::log_quoted(name) + ": " + *why};
  const std::filesystem::path file = file_for(name, kind);
  std::error_code ec;
  // An existing file is written over only when it is the one the caller says it replaces.
  if (std::filesystem::exists(file, ec) && !same_file(file, replacing))
    return {{},
            fmt::format("{} is another level already: save under another name (nothing was written)",
                        platform::log_quoted(file.string()))};
  LevelDocument out = document;
  // The scene is kept from the level's old name and the title is the new one: "Level2-old" saved
  // as "cave" is named "Level2-cave" inside cave.json.
  out.level.name = player_level_name(name, scene_for(document.level));
  if (kind == SaveKind::Finished) {
    const ProofAnswer proof = LiveProof::prove(0, out.level);
    // Unproven is refused as well: reaching the state limit without a win is not enough for a
    // finished level.
    if (!proof.solvable()) {
      const std::string why =
          proof.verdict == Verdict::NotPlayable ? proof.problem : std::string(verdict_name(proof.verdict));
      return {{}, "a level that cannot be won is saved only as a draft (" + why + ")"};
    }
    // A stored solution that wins is kept even if it is longer than the shortest. Otherwise the
    // proof's path and its length replace it, in the copy being saved and not in the caller's
    // document.
    if (!proof.solutionWins) {
      out.level.hints.clear();
      for (const MoveDir d : proof.path) out.level.hints.push_back(hint{d});
      out.level.targetMoves = static_cast<std::int32_t>(out.level.hints.size());
    }
  }
  if (!platform::create_owner_only_folder(file.parent_path(), ec))
    return {
        {},
        fmt::format("cannot make the folder {}: {}", platform::log_quoted(file.parent_path().string()), ec.message())};
  std::string error;
  if (!write_level_file(file, out.level, out.authoring, error)) return {{}, error};
  // A draft that became a finished level under its own name moves: the draft file goes.
  if (kind == SaveKind::Finished && replacing && same_file(file_for(name, SaveKind::Draft), replacing))
    std::filesystem::remove(*replacing, ec);
  return {file, {}};
}

// A missing file is the normal start and gives no results. Anything unreadable, from broken JSON
// to a value out of range, rejects the whole file, as at and get throw into the same handler.
std::map<std::string, LevelResult> PlayerLevels::read_results() const {
  std::map<std::string, LevelResult> results;
  const std::filesystem::path file = data_ / kResultsFileName;
  const platform::FileRead read = platform::read_regular_file(file, kMaxResultsBytes);
  if (read.missing) return results;
  std::string problem = read.problem;
  if (problem.empty()) {
    try {
      const nlohmann::json doc = nlohmann::json::parse(read.bytes);
      for (const auto& [hash, r] : doc.at("results").items()) {
        const int moves = r.at("bestMoves").get<int>();
        const int stars = r.at("stars").get<int>();
        if (moves <= 0 || stars < 0 || stars > kMaxStars)
          throw std::runtime_error("/results/" + hash + ": a best result of " + std::to_string(moves) + " moves and " +
                                   std::to_string(stars) + " stars cannot be");
        results[hash] = LevelResult{moves, stars};
      }
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  if (!problem.empty()) {
    std::filesystem::path aside = file;
    aside += kSetAsideExtension;
    std::error_code ec;
    // Moved away under its full name plus the extra extension, so the next record_win writes a new
    // file without destroying the old content.
    std::filesystem::rename(file, aside, ec);
    platform::log::error("my levels: {}: {}; kept aside as {}, the best results start again",
                         platform::log_quoted(file.string()), platform::log_escaped(problem),
                         platform::log_quoted(aside.string()));
    // Entries read before the problem are dropped too, so the caller gets no half-read table.
    return {};
  }
  return results;
}

std::optional<LevelResult> PlayerLevels::result(const Level& level) const {
  const std::map<std::string, LevelResult> results = read_results();
  const auto r = results.find(level_content_hash(level));
  if (r == results.end()) return std::nullopt;
  return r->second;
}

// Reads the whole table, changes one entry and writes everything back. The moves must be at least
// 1, as read_results accepts no less.
bool PlayerLevels::record_win(const Level& level, int moves, int stars, std::string& error) const {
  std::map<std::string, LevelResult> results = read_results();
  const std::string hash = level_content_hash(level);
  // Adds an entry when the level has none; its 0 moves mean no earlier win. Moves and stars
  // improve separately: 12 moves with 2 stars, then a win in 15 with 3, leaves 12 and 3.
  LevelResult& best = results[hash];
  best.bestMoves = best.bestMoves == 0 ? moves : std::min(best.bestMoves, moves);
  best.stars = std::max(best.stars, std::clamp(stars, 0, kMaxStars));
  nlohmann::ordered_json doc;
  doc["results"] = nlohmann::ordered_json::object();
  for (const auto& [h, r] : results) doc["results"][h] = {{"bestMoves", r.bestMoves}, {"stars", r.stars}};
  const std::filesystem::path file = data_ / kResultsFileName;
  if (const auto why = platform::replace_file_whole(file, doc.dump(2) + "\n")) {
    error = fmt::format("my levels: {}: {}; the best result was not kept", platform::log_quoted(file.string()), *why);
    return false;
  }
  return true;
}

}  // namespace game::editor
