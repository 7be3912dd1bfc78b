// A save entry shaped like the game's: flags and counters, a level catalogue of tiles, hints and
// story lines, and per-level progress; shared by the storage tests and the save benchmark.
#pragma once

#include "platform/storage/SaveReader.h"
#include "platform/storage/SaveWriter.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace zr_test {

// Sizes of a generated catalogue. The defaults give 100 levels of 40 tiles, 4000 tiles in all;
// hints also becomes each level's target number of moves.
struct CatalogueShape {
  int levels = 100;
  int tiles = 40;
  int hints = 12;
  int dialogs = 2;
};

// make_catalogue fills this record by position, so reordering the members changes which value goes
// where. The defaulted equality compares floats exactly, which suits a round trip, though a NaN
// would not equal itself.
struct Tile {
  std::int32_t type = 0;
  platform::Vec3 pos{};
  bool still = false, endPoint = false, liftOn = false, hasStar = false;
  bool operator==(const Tile&) const = default;
};
struct Dialog {
  std::int32_t character = 0, dialogType = 0, dialogCounter = 0, counter = 0;
  // Absent and blank text are different values here, and equality keeps them apart.
  std::optional<std::string> text;
  bool operator==(const Dialog&) const = default;
};
struct Level {
  std::optional<std::string> name;
  std::vector<Tile> tiles;
  std::vector<std::int32_t> hints;
  std::vector<Dialog> dialogs;
  std::int32_t targetMoves = 0;
  float targetTime = 0;
  platform::Vec3 camPosition{};
  float fieldOfView = 0;
  platform::Vec2 fogDistance{};
  bool isStarMode = false, isLiftOn = false;
  std::int32_t environment = 0;
  bool operator==(const Level&) const = default;
};
// Also filled by position. The id is the index of the level the progress belongs to.
struct Progress {
  std::int32_t id = 0, stars = 0, bestMoves = 0, lastMoves = 0;
  float bestTime = 0, lastTime = 0;
  bool levelUnlock = false, levelComplete = false;
  bool operator==(const Progress&) const = default;
};
struct Catalogue {
  // Indexes 0 to 7 are written before everything else and 8 to 15 at the very end, so writing
  // needs at least 16 flags.
  std::vector<bool> flags;  // the eight leading and eight trailing flags
  // Indexes 0 to 5 are written before the levels and 6 to 8 after the progress list, so writing
  // needs at least nine.
  std::vector<std::int32_t> counters;
  std::vector<Level> levels;
  std::vector<Progress> progress;
  float playedTime = 0;
  std::optional<std::string> language;
  bool operator==(const Catalogue&) const = default;
};

// The records of a game with `generation` woven into every level, so that two generations differ
// all through their entries (a torn write cannot pass for either of them).
inline Catalogue make_catalogue(const CatalogueShape& shape, std::uint32_t generation) {
  // The same shape and generation repeat the same records within one build. Generation 1 seeds
  // with 7936 and generation 2 with 15855. The distributions may give other numbers under another
  // standard library.
  std::mt19937 rng(generation * 7919u + 17u);
  std::uniform_int_distribution<int> coord(-6, 6);
  // Both ends are included, so a draw below 5 is true half the time, below 3 three times in ten
  // and below 1 once in ten. All draws share one generator, so adding or moving one shifts every
  // value after it.
  std::uniform_int_distribution<int> small(0, 9);
  Catalogue c;
  for (int i = 0; i < 16; ++i) c.flags.push_back(small(rng) < 5);
  for (int i = 0; i < 9; ++i) c.counters.push_back(small(rng));
  for (int l = 0; l < shape.levels; ++l) {
    Level level;
    // Forty levels share a scene, while the second number runs on: level 39 is "Level1-39", level
    // 40 is "Level2-40" and level 99 is "Level3-99".
    level.name = "Level" + std::to_string(l / 40 + 1) + "-" + std::to_string(l);
    for (int t = 0; t < shape.tiles; ++t) {
      // Values in braces are evaluated from left to right, so the draws keep a fixed order. The
      // type falls in 0 to 6, and only the first tile of a level is an end point.
      level.tiles.push_back(
          {small(rng) % 7,
           {static_cast<float>(coord(rng)), small(rng) < 3 ? 0.5f : 0.0f, static_cast<float>(coord(rng))},
           small(rng) < 2,
           t == 0,
           small(rng) < 1,
           small(rng) < 1});
    }
    // Gives 1 to 4: a draw of 9 leaves 1 and becomes 2.
    for (int h = 0; h < shape.hints; ++h) level.hints.push_back(small(rng) % 4 + 1);
    for (int d = 0; d < shape.dialogs; ++d) {
      // Only a level's first story line has text, and it names the generation; later ones have
      // none, so two or more lines exercise both cases.
      level.dialogs.push_back({d % 2, small(rng) % 3, small(rng) % 2, small(rng),
                               d == 0 ? std::optional<std::string>("Story line " + std::to_string(generation) +
                                                                   " of level " + std::to_string(l))
                                      : std::nullopt});
    }
    level.targetMoves = shape.hints;
    level.targetTime = 30.0f + static_cast<float>(small(rng));
    level.camPosition = {0.0f, 10.0f, -7.5f};
    level.fieldOfView = 40.0f;
    level.fogDistance = {8.0f, 20.0f};
    level.isStarMode = small(rng) < 3;
    level.isLiftOn = small(rng) < 3;
    level.environment = l % 3;
    c.levels.push_back(std::move(level));
    // lastTime carries the generation, so progress differs between generations even where the
    // random draws agree. The first ten levels count as complete.
    c.progress.push_back(
        {l, small(rng) % 4, small(rng), small(rng), 12.5f, static_cast<float>(generation), true, l < 10});
  }
  c.playedTime = 1234.5f;
  c.language = "English";
  return c;
}

// Writes the records value by value in the game's order: flags, counters, the levels, the
// progress list, then the trailing counters, time, language and flags.
inline platform::SaveBytes write_catalogue(const Catalogue& c) {
  platform::SaveWriter w;
  // Asks for room up front, 140256 bytes for 100 levels, to save regrowing the buffer while
  // writing.
  w.reserve(c.levels.size() * 1400 + 256);
  for (int i = 0; i < 8; ++i) w.write_bool(c.flags[static_cast<std::size_t>(i)]);
  for (int i = 0; i < 6; ++i) w.write_int32(c.counters[static_cast<std::size_t>(i)]);
  // Each list is preceded by its length, which the reader needs to size its vector before it reads
  // the elements.
  w.write_list_length(c.levels.size());
  for (const Level& l : c.levels) {
    w.write_text(l.name);
    w.write_list_length(l.tiles.size());
    for (const Tile& t : l.tiles) {
      w.write_int32(t.type);
      w.write_vec3(t.pos);
      w.write_bool(t.still);
      w.write_bool(t.endPoint);
      w.write_bool(t.liftOn);
      w.write_bool(t.hasStar);
    }
    w.write_list_length(l.hints.size());
    for (const std::int32_t h : l.hints) w.write_int32(h);
    w.write_list_length(l.dialogs.size());
    for (const Dialog& d : l.dialogs) {
      w.write_int32(d.character);
      w.write_int32(d.dialogType);
      w.write_int32(d.dialogCounter);
      w.write_int32(d.counter);
      w.write_text(d.text);
    }
    w.write_int32(l.targetMoves);
    w.write_float(l.targetTime);
    w.write_vec3(l.camPosition);
    w.write_float(l.fieldOfView);
    w.write_vec2(l.fogDistance);
    w.write_bool(l.isStarMode);
    w.write_bool(l.isLiftOn);
    w.write_int32(l.environment);
  }
  // The progress list has a length of its own and is not assumed to match the number of levels.
  w.write_list_length(c.progress.size());
  for (const Progress& p : c.progress) {
    w.write_int32(p.id);
    w.write_int32(p.stars);
    w.write_int32(p.bestMoves);
    w.write_int32(p.lastMoves);
    w.write_float(p.bestTime);
    w.write_float(p.lastTime);
    w.write_bool(p.levelUnlock);
    w.write_bool(p.levelComplete);
  }
  // Takes up the counters where the first six left off; read_catalogue must split them at the same
  // place.
  for (int i = 6; i < 9; ++i) w.write_int32(c.counters[static_cast<std::size_t>(i)]);
  w.write_float(c.playedTime);
  w.write_text(c.language);
  for (int i = 8; i < 16; ++i) w.write_bool(c.flags[static_cast<std::size_t>(i)]);
  return w.take();
}

inline platform::SaveBytes write_catalogue(const CatalogueShape& shape, std::uint32_t generation) {
  return write_catalogue(make_catalogue(shape, generation));
}

// Reads the records back in the order write_catalogue wrote them, as the game's loader does.
// Throws SaveFormatError on any mismatch.
inline Catalogue read_catalogue(platform::SaveReader& r) {
  Catalogue c;
  for (int i = 0; i < 8; ++i) c.flags.push_back(r.read_bool());
  for (int i = 0; i < 6; ++i) c.counters.push_back(r.read_int32());
  // The elements are created with their defaults first and then overwritten field by field, in the
  // order they were written. Swapping two reads of the same type would mix up their values without
  // any error.
  c.levels.resize(r.read_list_length());
  for (Level& l : c.levels) {
    l.name = r.read_text();
    l.tiles.resize(r.read_list_length());
    for (Tile& t : l.tiles) {
      t.type = r.read_int32();
      t.pos = r.read_vec3();
      t.still = r.read_bool();
      t.endPoint = r.read_bool();
      t.liftOn = r.read_bool();
      t.hasStar = r.read_bool();
    }
    l.hints.resize(r.read_list_length());
    for (std::int32_t& h : l.hints) h = r.read_int32();
    l.dialogs.resize(r.read_list_length());
    for (Dialog& d : l.dialogs) {
      d.character = r.read_int32();
      d.dialogType = r.read_int32();
      d.dialogCounter = r.read_int32();
      d.counter = r.read_int32();
      d.text = r.read_text();
    }
    l.targetMoves = r.read_int32();
    l.targetTime = r.read_float();
    l.camPosition = r.read_vec3();
    l.fieldOfView = r.read_float();
    l.fogDistance = r.read_vec2();
    l.isStarMode = r.read_bool();
    l.isLiftOn = r.read_bool();
    l.environment = r.read_int32();
  }
  c.progress.resize(r.read_list_length());
  for (Progress& p : c.progress) {
    p.id = r.read_int32();
    p.stars = r.read_int32();
    p.bestMoves = r.read_int32();
    p.lastMoves = r.read_int32();
    p.bestTime = r.read_float();
    p.lastTime = r.read_float();
    p.levelUnlock = r.read_bool();
    p.levelComplete = r.read_bool();
  }
  // Appending puts these at indexes 6 to 8, behind the six read at the start, so the vector equals
  // the one that was written. The last eight flags land at 8 to 15 the same way.
  for (int i = 0; i < 3; ++i) c.counters.push_back(r.read_int32());
  c.playedTime = r.read_float();
  c.language = r.read_text();
  for (int i = 0; i < 8; ++i) c.flags.push_back(r.read_bool());
  // The reader stays where the catalogue ends, so a caller that expects nothing after it has to
  // check that itself.
  return c;
}

}  // namespace zr_test
