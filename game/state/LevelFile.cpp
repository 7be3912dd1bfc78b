// Level files: a strict JSON reader that names the file, the JSON path and the reason of any
// fault, and a writer whose output reads back into the same record.
#include "game/state/LevelFile.h"

#include "game/state/JsonPath.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

namespace game {
namespace {

using Json = nlohmann::ordered_json;
using json_detail::fail;
using json_detail::Invalid;
using json_detail::PathStep;
using json_detail::quote;

std::string found(const Json& v) {
  return std::string(" (found ") + v.type_name() + ")";
}

bool read_bool(const Json& v, const PathStep& at) {
  if (!v.is_boolean()) fail(at, "expected true or false" + found(v));
  return v.get<bool>();
}

std::int32_t read_int(const Json& v, const PathStep& at) {
  constexpr auto lo = std::numeric_limits<std::int32_t>::min();
  constexpr auto hi = std::numeric_limits<std::int32_t>::max();
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(hi)) fail(at, "whole number out of the 32-bit range");
    return static_cast<std::int32_t>(u);
  }
  if (v.is_number_integer()) {
    const auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) fail(at, "whole number out of the 32-bit range");
    return static_cast<std::int32_t>(i);
  }
  fail(at, "expected a whole number" + found(v));
}

float read_float(const Json& v, const PathStep& at) {
  if (!v.is_number()) fail(at, "expected a number" + found(v));
  const double d = v.get<double>();
  // Checked as a double first: converting an out-of-range double to float is undefined. Anything
  // below the midpoint between the largest float and 2^128 rounds to a finite float.
  static const double limit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  if (!std::isfinite(d) || std::fabs(d) >= limit) fail(at, "number out of the 32-bit float range");
  return static_cast<float>(d);
}

std::string read_text(const Json& v, const PathStep& at) {
  if (!v.is_string()) fail(at, "expected a text" + found(v));
  return v.get<std::string>();
}

template <class E>
E read_enum(const Json& v, const PathStep& at) {
  if (!v.is_string()) fail(at, "expected a " + std::string(enum_type_name<E>()) + " name" + found(v));
  const auto& name = v.get_ref<const std::string&>();
  const std::optional<E> e = enum_from_name<E>(name);
  if (!e) fail(at, "unknown " + std::string(enum_type_name<E>()) + " name " + quote(name));
  return *e;
}

// Reads a JSON array of exactly N numbers into a vector of N floats.
template <class V, std::size_t N>
V read_vector(const Json& v, const PathStep& at, const char* shape) {
  if (!v.is_array()) fail(at, std::string("expected ") + shape + found(v));
  if (v.size() != N)
    fail(at,
         std::string("expected ") + shape + " (" + std::to_string(N) + " numbers), found " + std::to_string(v.size()));
  V out{};
  for (std::size_t i = 0; i < N; ++i) out[static_cast<int>(i)] = read_float(v[i], PathStep::at_index(at, i));
  return out;
}

// Walks an object's members in file order; `field(key, value, path)` returns false for a key it
// does not know, which is an error listing the keys that are known.
template <class F>
void read_object(const Json& v, const PathStep& at, const char* what, const char* known, F&& field) {
  if (!v.is_object()) fail(at, std::string("expected ") + what + found(v));
  for (const auto& [key, value] : v.items()) {
    const PathStep step = PathStep::at_key(at, key);
    if (!field(key, value, step))
      fail(step, "unknown key " + quote(key) + " in " + what + " (known keys: " + known + ")");
  }
}

template <class F>
void read_array(const Json& v, const PathStep& at, const char* what, F&& element) {
  if (!v.is_array()) fail(at, std::string("expected ") + what + found(v));
  for (std::size_t i = 0; i < v.size(); ++i) element(v[i], PathStep::at_index(at, i));
}

tls read_tile(const Json& v, const PathStep& at) {
  tls tile;
  bool has_type = false;
  read_object(v, at, "a tile", "type, pos, still, endPoint, liftOn, hasStar",
              [&](const std::string& key, const Json& value, const PathStep& step) {
                if (key == "type") {
                  tile.type = read_enum<TileType>(value, step);
                  has_type = true;
                } else if (key == "pos") {
                  tile.pos = read_vector<platform::Vec3, 3>(value, step, "a position [x, y, z]");
                } else if (key == "still") {
                  tile.still = read_bool(value, step);
                } else if (key == "endPoint") {
                  tile.endPoint = read_bool(value, step);
                } else if (key == "liftOn") {
                  tile.liftOn = read_bool(value, step);
                } else if (key == "hasStar") {
                  tile.hasStar = read_bool(value, step);
                } else {
                  return false;
                }
                return true;
              });
  // NOTE: the record's default kind is a start tile; a tile whose kind was left out is far more
  // likely an authoring slip than a deliberate extra Zada, so the kind is required.
  if (!has_type) fail(at, "missing key \"type\" (the kind of tile)");
  return tile;
}

dlg read_dialog(const Json& v, const PathStep& at) {
  dlg line;
  read_object(v, at, "a dialog line", "character, dialogType, dialogCounter, counter, text",
              [&](const std::string& key, const Json& value, const PathStep& step) {
                if (key == "character") {
                  line.character = read_enum<Character>(value, step);
                } else if (key == "dialogType") {
                  line.dialogType = read_enum<DialogType>(value, step);
                } else if (key == "dialogCounter") {
                  line.dialogCounter = read_enum<DialogCounter>(value, step);
                } else if (key == "counter") {
                  line.counter = read_int(value, step);
                } else if (key == "text") {
                  // null and an omitted key both mean "no text"; "" is an empty text.
                  if (!value.is_null()) line.text = read_text(value, step);
                } else {
                  return false;
                }
                return true;
              });
  return line;
}

hint read_hint(const Json& v, const PathStep& at) {
  const MoveDir dir = read_enum<MoveDir>(v, at);
  if (dir == MoveDir::None) fail(at, "a solution step needs a direction (Left, Right, Up or Down), not None");
  return hint{dir};
}

Level read_level(const Json& doc) {
  const PathStep root = PathStep::root();
  Level level;
  bool has_tiles = false;
  std::optional<std::int32_t> stated_moves;
  PathStep moves_step = root;
  read_object(doc, root, "a level object",
              "name, tiles, hints, dialogs, targetMoves, targetTime, camPosition, fieldOfView, fogDistance, "
              "isStarMode, isLiftOn, environment",
              [&](const std::string& key, const Json& value, const PathStep& step) {
                if (key == "name") {
                  level.name = read_text(value, step);
                } else if (key == "tiles") {
                  has_tiles = true;
                  read_array(value, step, "a list of tiles",
                             [&](const Json& e, const PathStep& s) { level.tiles.push_back(read_tile(e, s)); });
                } else if (key == "hints") {
                  read_array(value, step, "a list of MoveDir names",
                             [&](const Json& e, const PathStep& s) { level.hints.push_back(read_hint(e, s)); });
                } else if (key == "dialogs") {
                  read_array(value, step, "a list of dialog lines",
                             [&](const Json& e, const PathStep& s) { level.dialogs.push_back(read_dialog(e, s)); });
                } else if (key == "targetMoves") {
                  stated_moves = read_int(value, step);
                  moves_step = step;
                } else if (key == "targetTime") {
                  level.targetTime = read_float(value, step);
                } else if (key == "camPosition") {
                  level.camPosition = read_vector<platform::Vec3, 3>(value, step, "a position [x, y, z]");
                } else if (key == "fieldOfView") {
                  level.fieldOfView = read_float(value, step);
                } else if (key == "fogDistance") {
                  level.fogDistance = read_vector<platform::Vec2, 2>(value, step, "a pair [start, end]");
                } else if (key == "isStarMode") {
                  level.isStarMode = read_bool(value, step);
                } else if (key == "isLiftOn") {
                  level.isLiftOn = read_bool(value, step);
                } else if (key == "environment") {
                  level.environment = read_enum<EnvType>(value, step);
                } else {
                  return false;
                }
                return true;
              });
  if (!has_tiles) fail(root, "missing key \"tiles\" (the list of the board's tiles)");
  // The target is the length of the stored solution, as the authoring tools have always set it.
  level.targetMoves = static_cast<std::int32_t>(level.hints.size());
  if (stated_moves && *stated_moves != level.targetMoves)
    fail(moves_step, "targetMoves " + std::to_string(*stated_moves) + " differs from the " +
                         std::to_string(level.targetMoves) + " hint steps (leave it out: it is their number)");
  return level;
}

LevelFileResult failure(std::string_view source, std::string_view reason) {
  LevelFileResult result;
  result.error = std::string(source) + ": " + std::string(reason);
  return result;
}

// ---- writing ----

// A float as the double with the same shortest decimal spelling, so files say 0.1, not 0.10000000149.
double decimal(float f, const PathStep& at) {
  if (!std::isfinite(f)) fail(at, "number is not finite and cannot be written");
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, f).ptr;
  double d = 0.0;
  std::from_chars(buffer, end, d);
  return d;
}

Json text_value(const std::string& text, const PathStep& at) {
  Json value = text;
  try {
    (void)value.dump();
  } catch (const Json::type_error&) {
    fail(at, "text is not valid UTF-8 and cannot be written");
  }
  return value;
}

template <class E>
Json enum_value_json(E e, const PathStep& at) {
  if (!enum_from_value<E>(enum_value(e))) fail(at, "value outside " + std::string(enum_type_name<E>()));
  return std::string(enum_name(e));
}

template <class V, std::size_t N>
Json vector_value(const V& v, const PathStep& at) {
  Json out = Json::array();
  for (std::size_t i = 0; i < N; ++i) out.push_back(decimal(v[static_cast<int>(i)], PathStep::at_index(at, i)));
  return out;
}

Json tile_json(const tls& tile, const PathStep& at) {
  Json out = Json::object();
  out["type"] = enum_value_json(tile.type, PathStep::at_key(at, "type"));
  out["pos"] = vector_value<platform::Vec3, 3>(tile.pos, PathStep::at_key(at, "pos"));
  // Flags are written only when set, which keeps one tile to a short line.
  if (tile.still) out["still"] = true;
  if (tile.endPoint) out["endPoint"] = true;
  if (tile.liftOn) out["liftOn"] = true;
  if (tile.hasStar) out["hasStar"] = true;
  return out;
}

Json dialog_json(const dlg& line, const PathStep& at) {
  Json out = Json::object();
  out["character"] = enum_value_json(line.character, PathStep::at_key(at, "character"));
  out["dialogType"] = enum_value_json(line.dialogType, PathStep::at_key(at, "dialogType"));
  out["dialogCounter"] = enum_value_json(line.dialogCounter, PathStep::at_key(at, "dialogCounter"));
  out["counter"] = line.counter;
  if (line.text) out["text"] = text_value(*line.text, PathStep::at_key(at, "text"));
  return out;
}

Json level_json(const Level& level) {
  const PathStep root = PathStep::root();
  auto at = [&](const char* key) { return PathStep::at_key(root, key); };
  Json doc = Json::object();
  doc["name"] = text_value(level.name, at("name"));
  doc["environment"] = enum_value_json(level.environment, at("environment"));
  doc["isLiftOn"] = level.isLiftOn;
  doc["isStarMode"] = level.isStarMode;
  doc["targetTime"] = decimal(level.targetTime, at("targetTime"));
  doc["camPosition"] = vector_value<platform::Vec3, 3>(level.camPosition, at("camPosition"));
  doc["fieldOfView"] = decimal(level.fieldOfView, at("fieldOfView"));
  doc["fogDistance"] = vector_value<platform::Vec2, 2>(level.fogDistance, at("fogDistance"));
  Json tiles = Json::array();
  for (std::size_t i = 0; i < level.tiles.size(); ++i)
    tiles.push_back(tile_json(level.tiles[i], PathStep::at_index(at("tiles"), i)));
  doc["tiles"] = std::move(tiles);
  Json hints = Json::array();
  for (std::size_t i = 0; i < level.hints.size(); ++i)
    hints.push_back(enum_value_json(level.hints[i].dir, PathStep::at_index(at("hints"), i)));
  doc["hints"] = std::move(hints);
  Json dialogs = Json::array();
  for (std::size_t i = 0; i < level.dialogs.size(); ++i)
    dialogs.push_back(dialog_json(level.dialogs[i], PathStep::at_index(at("dialogs"), i)));
  doc["dialogs"] = std::move(dialogs);
  return doc;
}

}  // namespace

LevelFileResult parse_level_json(std::string_view text, std::string_view source) {
  if (text.size() > kMaxLevelFileBytes)
    return failure(source, "$: larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
  json_detail::ParseTracker tracker(kMaxLevelJsonDepth, kMaxLevelJsonKeys);
  try {
    const Json doc = Json::parse(text.begin(), text.end(), tracker.callback());
    LevelFileResult result;
    result.level = read_level(doc);
    return result;
  } catch (const Invalid& e) {
    return failure(source, e.path + ": " + e.reason);
  } catch (const Json::parse_error& e) {
    return failure(source, tracker.path() + ": malformed JSON " + json_detail::parse_error_text(e.what()));
  }
}

LevelFileResult read_level_file(const std::filesystem::path& file) {
  const std::string source = file.string();
  std::error_code ec;
  const auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) return failure(source, "cannot open: no such file");
  if (!std::filesystem::is_regular_file(status)) return failure(source, "cannot open: not a regular file");
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return failure(source, "cannot read: " + ec.message());
  if (size > kMaxLevelFileBytes)
    return failure(source, "$: larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in) return failure(source, "cannot read the file");
  return parse_level_json(text.str(), source);
}

std::optional<std::string> level_to_json(const Level& level, std::string* error) {
  Json doc;
  try {
    doc = level_json(level);
  } catch (const Invalid& e) {
    if (error) *error = e.path + ": " + e.reason;
    return std::nullopt;
  }
  // One key a line; the tile and dialog lists one entry a line.
  std::string out = "{\n";
  bool first = true;
  for (const auto& [key, value] : doc.items()) {
    if (!first) out += ",\n";
    first = false;
    out += "  " + Json(key).dump() + ": ";
    if ((key == "tiles" || key == "dialogs") && !value.empty()) {
      out += "[\n";
      for (std::size_t i = 0; i < value.size(); ++i)
        out += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
      out += "  ]";
    } else {
      out += value.dump();
    }
  }
  out += "\n}\n";
  return out;
}

bool write_level_file(const std::filesystem::path& file, const Level& level, std::string& error) {
  std::string why;
  const std::optional<std::string> text = level_to_json(level, &why);
  if (!text) {
    error = file.string() + ": " + why + "; the file was not written";
    return false;
  }
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << *text;
    out.flush();
    if (!out) {
      error = file.string() + ": cannot write " + temp.string() + "; the file was not changed";
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    error = file.string() + ": cannot replace the file (" + ec.message() + "); it was not changed";
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace game
