// Writing and reading the game's records as typed save values.
#include "game/state/SaveRecords.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {

using platform::SaveReader;
using platform::SaveWriter;

// The most entries read_list reserves ahead. It limits the reservation, not the list: a longer
// list still reads in full, the vector growing as entries arrive.
constexpr std::size_t kMaxReserve = 1024;

// The counterpart of read_enum. The number behind an enumerator is part of the save layout, so
// renumbering one changes what stored saves mean, or makes read_enum refuse them.
template <class E>
void write_enum(SaveWriter& w, E value) {
  w.write_int32(enum_value(value));
}

// A stored value outside the enumeration is damage (or a newer build's data): refuse it rather
// than hand the board a tile kind it has no case for.
template <class E>
E read_enum(SaveReader& r) {
  // Index and offset are taken before the read, so that the error below names the refused value
  // and not the one after it.
  const std::size_t index = r.value_index();
  const std::size_t offset = r.offset();
  const std::int32_t value = r.read_int32();
  if (const std::optional<E> e = enum_from_value<E>(value)) return *e;
  throw platform::SaveFormatError(index, offset,
                                  fmt::format("save entry: value {} at byte {}: {} {} is not a known value", index,
                                              offset, enum_type_name<E>(), value));
}

// The length goes first because read_list has nothing else to tell it where the list ends; an
// empty list is just the length 0. The overload of write_record for T writes each entry, so lists
// nest: a list of levels holds the lists of each level.
template <class T>
void write_list(SaveWriter& w, const std::vector<T>& items) {
  w.write_list_length(items.size());
  for (const T& item : items) write_record(w, item);
}

template <class T>
std::vector<T> read_list(SaveReader& r) {
  // The reader has checked that `count` values could fit in the bytes left, but a record is far
  // bigger in memory than one stored value, so a damaged length reserves only a bounded amount.
  const std::size_t count = r.read_list_length();
  std::vector<T> items;
  // A length of 3 reserves 3 entries; a length of 5000 reserves 1024 and leaves the rest to
  // push_back.
  items.reserve(std::min(count, kMaxReserve));
  // An entry that cannot be read throws out of the loop, so the caller gets the whole list or none
  // of it.
  for (std::size_t i = 0; i < count; ++i) items.push_back(read_record<T>(r));
  return items;
}

}  // namespace

// The order must stay that of read_record<tls>. The four flags share one kind, so swapping two of
// them on one side only would raise no error on reading: the tile would come back with the flags
// exchanged.
void write_record(SaveWriter& w, const tls& tile) {
  write_enum(w, tile.type);
  w.write_vec3(tile.pos);
  w.write_bool(tile.still);
  w.write_bool(tile.endPoint);
  w.write_bool(tile.liftOn);
  w.write_bool(tile.hasStar);
}

// A hint is a single stored value with no frame around it, so a list of six hints takes its length
// and six values.
void write_record(SaveWriter& w, const hint& step) {
  write_enum(w, step.dir);
}

void write_record(SaveWriter& w, const dlg& line) {
  write_enum(w, line.character);
  write_enum(w, line.dialogType);
  write_enum(w, line.dialogCounter);
  w.write_int32(line.counter);
  w.write_text(line.text);
}

// The three lists vary in size, and the lengths they carry are what lets the reader find
// targetMoves after them.
void write_record(SaveWriter& w, const Level& level) {
  w.write_text(level.name);
  write_list(w, level.tiles);
  write_list(w, level.hints);
  write_list(w, level.dialogs);
  w.write_int32(level.targetMoves);
  w.write_float(level.targetTime);
  w.write_vec3(level.camPosition);
  w.write_float(level.fieldOfView);
  w.write_vec2(level.fogDistance);
  w.write_bool(level.isStarMode);
  w.write_bool(level.isLiftOn);
  write_enum(w, level.environment);
}

// Runs of one kind (four integers, two floats, two flags) hide a wrong order from the reader's
// check of kinds, so change this and read_record<LevelProps> together.
void write_record(SaveWriter& w, const LevelProps& props) {
  w.write_int32(props.id);
  w.write_int32(props.stars);
  w.write_int32(props.bestMoves);
  w.write_int32(props.lastMoves);
  w.write_float(props.bestTime);
  w.write_float(props.lastTime);
  w.write_bool(props.levelUnlock);
  w.write_bool(props.levelComplete);
}

// Stands on its own: the GameAA record below holds levels and level properties, but no stages.
void write_record(SaveWriter& w, const Stage& stage) {
  w.write_text(stage.name);
  w.write_bool(stage.unlock);
  w.write_bool(stage.completed);
  w.write_int32(stage.id);
  w.write_int32(stage.idWorld);
}

// No field names or version are written here, so a field is known by its place alone. Adding,
// removing or moving one shifts what follows it, and a save written with the former layout no
// longer matches read_record<GameAA>.
void write_record(SaveWriter& w, const GameAA& s) {
  w.write_bool(s.isGameOver);
  w.write_bool(s.isPathComplete);
  w.write_bool(s.theyCanMove);
  w.write_bool(s.theyMet);
  w.write_bool(s.showWin);
  w.write_bool(s.isDialogOn);
  w.write_bool(s.isHintMode);
  w.write_bool(s.isStarMode);
  w.write_int32(s.currentLevelStars);
  w.write_int32(s.totalMedals);
  w.write_int32(s.totalStars);
  w.write_int32(s.totalLevels);
  w.write_int32(s.currentHintID);
  w.write_int32(s.availableHints);
  write_list(w, s.levels);
  // Carries a length of its own, separate from that of the levels before it.
  write_list(w, s.levelProps);
  w.write_int32(s.currentLevelID);
  w.write_int32(s.hints);
  w.write_int32(s.moves);
  w.write_float(s.playedTime);
  w.write_text(s.language);
  w.write_bool(s.isPaused);
  w.write_bool(s.genuine);
  w.write_bool(s.sfxOnOff);
  w.write_bool(s.dialogsOnOff);
  w.write_bool(s.shadowOnOff);
  w.write_bool(s.supportsShadow);
  w.write_bool(s.adFree);
  w.write_bool(s.showGPS);
}

// Each field is read in a statement of its own, which fixes the order of the reads. As arguments
// of one function call they could run in any order and mix up the flags.
template <>
tls read_record<tls>(SaveReader& r) {
  tls tile;
  tile.type = read_enum<TileType>(r);
  tile.pos = r.read_vec3();
  tile.still = r.read_bool();
  tile.endPoint = r.read_bool();
  tile.liftOn = r.read_bool();
  tile.hasStar = r.read_bool();
  return tile;
}

template <>
hint read_record<hint>(SaveReader& r) {
  return hint{read_enum<MoveDir>(r)};
}

template <>
dlg read_record<dlg>(SaveReader& r) {
  dlg line;
  line.character = read_enum<Character>(r);
  line.dialogType = read_enum<DialogType>(r);
  line.dialogCounter = read_enum<DialogCounter>(r);
  line.counter = r.read_int32();
  // Kept as an optional, unlike a level's name: a text stored as absent stays absent instead of
  // turning into an empty one.
  line.text = r.read_text();
  return line;
}

template <>
Level read_record<Level>(SaveReader& r) {
  Level level;
  // NOTE: a level's name is always present; a name stored as absent reads as the empty default.
  level.name = r.read_text().value_or(std::string());
  level.tiles = read_list<tls>(r);
  level.hints = read_list<hint>(r);
  level.dialogs = read_list<dlg>(r);
  // Taken as stored, not counted again from the hints just read, although TileEditor::Start sets
  // it to their number.
  level.targetMoves = r.read_int32();
  level.targetTime = r.read_float();
  level.camPosition = r.read_vec3();
  level.fieldOfView = r.read_float();
  level.fogDistance = r.read_vec2();
  level.isStarMode = r.read_bool();
  level.isLiftOn = r.read_bool();
  level.environment = read_enum<EnvType>(r);
  return level;
}

template <>
LevelProps read_record<LevelProps>(SaveReader& r) {
  LevelProps props;
  props.id = r.read_int32();
  props.stars = r.read_int32();
  props.bestMoves = r.read_int32();
  props.lastMoves = r.read_int32();
  props.bestTime = r.read_float();
  props.lastTime = r.read_float();
  props.levelUnlock = r.read_bool();
  props.levelComplete = r.read_bool();
  return props;
}

template <>
Stage read_record<Stage>(SaveReader& r) {
  Stage stage;
  stage.name = r.read_text();
  stage.unlock = r.read_bool();
  stage.completed = r.read_bool();
  stage.id = r.read_int32();
  stage.idWorld = r.read_int32();
  return stage;
}

// The state is built in a local and returned only once the last field is read, so a damaged entry
// throws without leaving a half-filled state with the caller.
template <>
GameAA read_record<GameAA>(SaveReader& r) {
  GameAA s;
  s.isGameOver = r.read_bool();
  s.isPathComplete = r.read_bool();
  s.theyCanMove = r.read_bool();
  s.theyMet = r.read_bool();
  s.showWin = r.read_bool();
  s.isDialogOn = r.read_bool();
  s.isHintMode = r.read_bool();
  s.isStarMode = r.read_bool();
  s.currentLevelStars = r.read_int32();
  s.totalMedals = r.read_int32();
  s.totalStars = r.read_int32();
  s.totalLevels = r.read_int32();
  s.currentHintID = r.read_int32();
  s.availableHints = r.read_int32();
  s.levels = read_list<Level>(r);
  s.levelProps = read_list<LevelProps>(r);
  s.currentLevelID = r.read_int32();
  s.hints = r.read_int32();
  s.moves = r.read_int32();
  s.playedTime = r.read_float();
  s.language = r.read_text();
  s.isPaused = r.read_bool();
  s.genuine = r.read_bool();
  s.sfxOnOff = r.read_bool();
  s.dialogsOnOff = r.read_bool();
  s.shadowOnOff = r.read_bool();
  s.supportsShadow = r.read_bool();
  s.adFree = r.read_bool();
  s.showGPS = r.read_bool();
  return s;
}

}  // namespace game
