// The game's enumerations in JSON: read and written by name, as level files and the cloud copy
// spell them.
#pragma once

#include "game/state/Enums.h"
#include "platform/device/LogText.h"
#include "platform/json/JsonReader.h"

#include <nlohmann/json.hpp>

#include <string>

namespace game {

template <class E>
concept NamedEnum = requires {
  EnumNames<E>::names;
};

}  // namespace game

namespace platform {

// reader.get<TileType>("type", ...) and friends: a name of the enumeration, exactly as spelt.
template <game::NamedEnum E>
struct JsonRead<E> {
  static E read(const nlohmann::json& v, const std::string& path) {
    const std::string type(game::enum_type_name<E>());
    if (!v.is_string()) throw JsonError(path, "expected a " + type + " name, found " + json_value::kind(v));
    const std::string& name = v.get_ref<const std::string&>();
    if (const std::optional<E> e = game::enum_from_name<E>(name)) return *e;
    throw JsonError(path, "unknown " + type + " name " + log_quoted(name, 40));
  }
};

}  // namespace platform
