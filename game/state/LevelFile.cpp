// Level files: a strict reader that names the file, the JSON path and the reason of any fault,
// and a writer whose output reads back into the same record.
#include "game/state/LevelFile.h"

#include "game/state/EnumJson.h"
#include "game/state/LevelValidator.h"
#include "platform/device/FileRead.h"
#include "platform/device/FileWrite.h"
#include "platform/device/LogText.h"
#include "platform/json/JsonReader.h"
#include "platform/json/JsonText.h"
#include "platform/json/StrictJson.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace game {
namespace {

using platform::check_json_structure;
using platform::json_path_join;
using platform::JsonError;
using platform::JsonLimits;
using platform::JsonReader;

constexpr JsonLimits kLevelLimits{kMaxLevelJsonDepth, kMaxLevelJsonKeys};

tls read_tile(JsonReader& r) {
  tls tile;
  // NOTE: the record's default kind is a start tile; a tile whose kind was left out is far more
  // likely an authoring slip than a deliberate extra Zada, so the kind is required.
  tile.type = r.require<TileType>("type");
  tile.pos = r.get("pos", tile.pos);
  tile.still = r.get("still", tile.still);
  tile.endPoint = r.get("endPoint", tile.endPoint);
  tile.liftOn = r.get("liftOn", tile.liftOn);
  tile.hasStar = r.get("hasStar", tile.hasStar);
  return tile;
}

dlg read_dialog(JsonReader& r) {
  dlg line;
  line.character = r.get("character", line.character);
  line.dialogType = r.get("dialogType", line.dialogType);
  line.dialogCounter = r.get("dialogCounter", line.dialogCounter);
  line.counter = r.get("counter", line.counter);
  // An omitted key and null both mean "no text"; "" is an empty text.
  line.text = r.get<std::optional<std::string>>("text", std::nullopt);
  return line;
}

hint read_hint(JsonReader& r) {
  const MoveDir dir = r.as<MoveDir>();
  if (dir == MoveDir::None) r.fail("a solution step needs a direction (Left, Right, Up or Down), not None");
  return hint{dir};
}

Level read_level(const nlohmann::json& doc, LevelFileResult& authoring) {
  JsonReader r(doc);
  r.expect_object();
  Level level;
  level.name = r.get("name", level.name);
  if (!r.has("tiles")) r.fail_at("tiles", "missing field: a level needs the list of its tiles");
  r.read_list("tiles", [&](JsonReader& e) { level.tiles.push_back(read_tile(e)); });
  r.read_list("hints", [&](JsonReader& e) { level.hints.push_back(read_hint(e)); });
  r.read_list("dialogs", [&](JsonReader& e) { level.dialogs.push_back(read_dialog(e)); });
  r.read_list("hintPickups", [&](JsonReader& e) { authoring.hintPickups.push_back(e.as<platform::Vec3>()); });
  authoring.tutorial = r.get("tutorial", authoring.tutorial);
  // The target is the length of the stored solution, as the authoring tools have always set it.
  level.targetMoves = static_cast<std::int32_t>(level.hints.size());
  const auto stated = r.get<std::optional<std::int32_t>>("targetMoves", std::nullopt);
  if (stated && *stated != level.targetMoves)
    r.fail_at("targetMoves", "targetMoves " + std::to_string(*stated) + " differs from the " +
                                 std::to_string(level.targetMoves) + " hint steps (leave it out: it is their number)");
  level.targetTime = r.get("targetTime", level.targetTime);
  level.camPosition = r.get("camPosition", level.camPosition);
  level.fieldOfView = r.get("fieldOfView", level.fieldOfView);
  level.fogDistance = r.get("fogDistance", level.fogDistance);
  level.isStarMode = r.get("isStarMode", level.isStarMode);
  level.isLiftOn = r.get("isLiftOn", level.isLiftOn);
  level.environment = r.get("environment", level.environment);
  r.finish();
  return level;
}

// The error line, with control characters escaped: a JSON path repeats the file's keys as they
// are, and a key may hold a line break.
LevelFileResult failure(std::string_view source, std::string_view reason) {
  LevelFileResult result;
  result.error = platform::log_escaped(std::string(source) + ": " + std::string(reason));
  return result;
}

// ---- writing ----

// The writer keeps the fields in a fixed, readable order: the scalars first, then the lists.
using OrderedJson = nlohmann::ordered_json;

OrderedJson number(float f, const std::string& path) {
  if (!std::isfinite(f)) throw JsonError(path, "number is not finite");
  return platform::json_float(f).get<double>();
}

OrderedJson text_value(const std::string& text, const std::string& path) {
  OrderedJson value = text;
  try {
    (void)value.dump();
  } catch (const OrderedJson::type_error&) {
    throw JsonError(path, "text is not valid UTF-8");
  }
  return value;
}

template <class E>
OrderedJson name_of(E e, const std::string& path) {
  if (!enum_from_value<E>(enum_value(e))) throw JsonError(path, "value outside " + std::string(enum_type_name<E>()));
  return std::string(enum_name(e));
}

template <class V>
OrderedJson vector_value(const V& v, const std::string& path) {
  OrderedJson out = OrderedJson::array();
  for (int i = 0; i < V::length(); ++i) out.push_back(number(v[i], json_path_join(path, static_cast<std::size_t>(i))));
  return out;
}

OrderedJson tile_json(const tls& tile, const std::string& path) {
  OrderedJson out = OrderedJson::object();
  out["type"] = name_of(tile.type, json_path_join(path, "type"));
  out["pos"] = vector_value(tile.pos, json_path_join(path, "pos"));
  // Flags are written only when set, which keeps one tile to a short line.
  if (tile.still) out["still"] = true;
  if (tile.endPoint) out["endPoint"] = true;
  if (tile.liftOn) out["liftOn"] = true;
  if (tile.hasStar) out["hasStar"] = true;
  return out;
}

OrderedJson dialog_json(const dlg& line, const std::string& path) {
  OrderedJson out = OrderedJson::object();
  out["character"] = name_of(line.character, json_path_join(path, "character"));
  out["dialogType"] = name_of(line.dialogType, json_path_join(path, "dialogType"));
  out["dialogCounter"] = name_of(line.dialogCounter, json_path_join(path, "dialogCounter"));
  out["counter"] = line.counter;
  if (line.text) out["text"] = text_value(*line.text, json_path_join(path, "text"));
  return out;
}

template <class T, class F>
OrderedJson list_json(const std::vector<T>& items, const std::string& path, F&& one) {
  OrderedJson out = OrderedJson::array();
  for (std::size_t i = 0; i < items.size(); ++i) out.push_back(one(items[i], json_path_join(path, i)));
  return out;
}

OrderedJson level_json(const Level& level, const LevelAuthoring& authoring) {
  OrderedJson doc = OrderedJson::object();
  doc["name"] = text_value(level.name, "/name");
  if (authoring.tutorial) doc["tutorial"] = true;
  doc["environment"] = name_of(level.environment, "/environment");
  doc["isLiftOn"] = level.isLiftOn;
  doc["isStarMode"] = level.isStarMode;
  doc["targetTime"] = number(level.targetTime, "/targetTime");
  doc["camPosition"] = vector_value(level.camPosition, "/camPosition");
  doc["fieldOfView"] = number(level.fieldOfView, "/fieldOfView");
  doc["fogDistance"] = vector_value(level.fogDistance, "/fogDistance");
  doc["tiles"] = list_json(level.tiles, "/tiles", tile_json);
  doc["hints"] = list_json(level.hints, "/hints", [](const hint& h, const std::string& p) {
    if (h.dir == MoveDir::None) throw JsonError(p, "a solution step needs a direction, not None");
    return name_of(h.dir, p);
  });
  // The file leaves the target out (it is the number of hint steps), so a level whose target says
  // otherwise would come back changed.
  if (level.targetMoves != static_cast<std::int32_t>(level.hints.size()))
    throw JsonError("/targetMoves", "targetMoves " + std::to_string(level.targetMoves) + " differs from the " +
                                        std::to_string(level.hints.size()) + " hint steps");
  doc["dialogs"] = list_json(level.dialogs, "/dialogs", dialog_json);
  if (!authoring.hintPickups.empty())
    doc["hintPickups"] = list_json(authoring.hintPickups, "/hintPickups", vector_value<platform::Vec3>);
  return doc;
}

}  // namespace

LevelFileResult parse_level_json(std::string_view text, std::string_view source, LevelFileRules rules) {
  if (text.size() > kMaxLevelFileBytes)
    return failure(source, "larger than " + std::to_string(kMaxLevelFileBytes) + " bytes");
  try {
    check_json_structure(text, kLevelLimits);
    const nlohmann::json doc = platform::parse_json(text);
    LevelFileResult result;
    result.level = read_level(doc, result);
    // A level that reads but cannot be played is refused here, so every program that loads level
    // files refuses it with the level tool's own line.
    if (rules == LevelFileRules::Record) return result;
    if (const std::optional<LevelProblem> problem = level_problem(*result.level))
      return failure(source, problem->path + ": " + problem->reason);
    return result;
  } catch (const JsonError& e) {
    return failure(source, e.what());
  }
}

LevelFileResult read_level_file(const std::filesystem::path& file, LevelFileRules rules) {
  const std::string source = file.string();
  const platform::FileRead read = platform::read_regular_file(file, kMaxLevelFileBytes);
  if (!read) return failure(source, "cannot open: " + read.problem);
  return parse_level_json(read.bytes, source, rules);
}

std::optional<std::string> level_to_json(const Level& level, std::string* error) {
  return level_to_json(level, LevelAuthoring{}, error);
}

std::optional<std::string> level_to_json(const Level& level, const LevelAuthoring& authoring, std::string* error) {
  OrderedJson doc;
  try {
    doc = level_json(level, authoring);
  } catch (const JsonError& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
  // One key a line; the tile and dialog lists one entry a line.
  std::string out = "{\n";
  bool first = true;
  for (const auto& [key, value] : doc.items()) {
    out += first ? "  " : ",\n  ";
    first = false;
    out += OrderedJson(key).dump() + ": ";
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
  return write_level_file(file, level, LevelAuthoring{}, error);
}

bool write_level_file(const std::filesystem::path& file, const Level& level, const LevelAuthoring& authoring,
                      std::string& error) {
  std::string why;
  const std::optional<std::string> text = level_to_json(level, authoring, &why);
  if (!text) {
    error = file.string() + ": " + why + "; the file was not written";
    return false;
  }
  if (const auto why = platform::replace_file_whole(file, *text)) {
    error = file.string() + ": " + *why + "; the file was not changed";
    return false;
  }
  return true;
}

}  // namespace game
