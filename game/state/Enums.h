// The game's shared enumerations with their stored integer values, and name <-> value helpers.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The values are stored in the save and must never change.
enum class TileType : std::int32_t {
  StartLeft = 0,
  StartRight = 1,
  StartUp = 2,
  StartDown = 3,
  EndLeft = 4,
  EndRight = 5,
  EndUp = 6,
  EndDown = 7,
  BandaUp = 8,
  BandaDown = 9,
  BandaLeft = 10,
  BandaRight = 11,
  Lift = 12,
  Empty = 13,
  Empty2nd = 14,
  Slot = 15,
  Robot = 16,
  BandaDosUp = 17,
  BandaDosDown = 18,
  BandaDosLeft = 19,
  BandaDosRight = 20,
  BandaEmptyUp = 21,
  BandaEmptyDown = 22,
  BandaEmptyLeft = 23,
  BandaEmptyRight = 24,
};

enum class MoveDir : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3, None = 4 };

enum class EnvType : std::int32_t {
  Environment1 = 0,
  Environment2 = 1,
  Environment3 = 2,
  Environment4 = 3,
  Environment5 = 4,
  Environment6 = 5,
  Environment7 = 6,
  Environment8 = 7,
  Environment9 = 8,
  Environment10 = 9,
  Environment11 = 10,
  Environment12 = 11,
  Environment13 = 12,
  Environment14 = 13,
  Environment15 = 14,
};

// Speaker of a story line: Dore is Zada, Dare is Revu, Zezad is not on the board.
enum class Character : std::int32_t { Dore = 0, Dare = 1, Zezad = 2 };

enum class DialogType : std::int32_t { Small = 0, Medium = 1, Big = 2 };

enum class DialogCounter : std::int32_t { Step = 0, Delay = 1 };

enum class PlayerType : std::int32_t { Zada = 0, Revu = 1 };

enum class PlayerStateToAnimation : std::int32_t {
  Idle = 0,
  Happy = 1,
  Unhappy = 2,
  Simple = 3,
  Idle3 = 4,
  Left = 5,
  Right = 6,
  Forward = 7,
  Backward = 8,
  Init = 9,
  Fall = 10,
  Win = 11,
  Cheerful = 12,
};

// Names of each enumeration, indexed by value (every enumeration above runs 0, 1, 2 ... without gaps).
template <class E>
struct EnumNames;

template <>
struct EnumNames<TileType> {
  static constexpr std::string_view type = "TileType";
  static constexpr std::array<std::string_view, 25> names = {
      "StartLeft",     "StartRight",   "StartUp",        "StartDown",      "EndLeft",
      "EndRight",      "EndUp",        "EndDown",        "BandaUp",        "BandaDown",
      "BandaLeft",     "BandaRight",   "Lift",           "Empty",          "Empty2nd",
      "Slot",          "Robot",        "BandaDosUp",     "BandaDosDown",   "BandaDosLeft",
      "BandaDosRight", "BandaEmptyUp", "BandaEmptyDown", "BandaEmptyLeft", "BandaEmptyRight"};
};
template <>
struct EnumNames<MoveDir> {
  static constexpr std::string_view type = "MoveDir";
  static constexpr std::array<std::string_view, 5> names = {"Left", "Right", "Up", "Down", "None"};
};
template <>
struct EnumNames<EnvType> {
  static constexpr std::string_view type = "EnvType";
  static constexpr std::array<std::string_view, 15> names = {
      "Environment1",  "Environment2",  "Environment3",  "Environment4",  "Environment5",
      "Environment6",  "Environment7",  "Environment8",  "Environment9",  "Environment10",
      "Environment11", "Environment12", "Environment13", "Environment14", "Environment15"};
};
template <>
struct EnumNames<Character> {
  static constexpr std::string_view type = "Character";
  static constexpr std::array<std::string_view, 3> names = {"Dore", "Dare", "Zezad"};
};
template <>
struct EnumNames<DialogType> {
  static constexpr std::string_view type = "DialogType";
  static constexpr std::array<std::string_view, 3> names = {"Small", "Medium", "Big"};
};
template <>
struct EnumNames<DialogCounter> {
  static constexpr std::string_view type = "DialogCounter";
  static constexpr std::array<std::string_view, 2> names = {"Step", "Delay"};
};
template <>
struct EnumNames<PlayerType> {
  static constexpr std::string_view type = "PlayerType";
  static constexpr std::array<std::string_view, 2> names = {"Zada", "Revu"};
};
template <>
struct EnumNames<PlayerStateToAnimation> {
  static constexpr std::string_view type = "PlayerStateToAnimation";
  static constexpr std::array<std::string_view, 13> names = {"Idle", "Happy", "Unhappy", "Simple",   "Idle3",
                                                             "Left", "Right", "Forward", "Backward", "Init",
                                                             "Fall", "Win",   "Cheerful"};
};

// The stored integer value of an enumerator.
template <class E>
constexpr std::int32_t enum_value(E value) {
  return static_cast<std::int32_t>(value);
}

// The enumerator with this stored value; empty for a value the enumeration lacks (a damaged save).
template <class E>
constexpr std::optional<E> enum_from_value(std::int32_t value) {
  if (value < 0 || static_cast<std::size_t>(value) >= EnumNames<E>::names.size()) return std::nullopt;
  return static_cast<E>(value);
}

// The enumerator's name as levels and logs spell it; "?" for a value outside the enumeration.
template <class E>
constexpr std::string_view enum_name(E value) {
  const std::int32_t v = enum_value(value);
  if (v < 0 || static_cast<std::size_t>(v) >= EnumNames<E>::names.size()) return "?";
  return EnumNames<E>::names[static_cast<std::size_t>(v)];
}

// The enumerator named exactly `name` (case matters); empty when there is none.
template <class E>
constexpr std::optional<E> enum_from_name(std::string_view name) {
  const auto& names = EnumNames<E>::names;
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(static_cast<std::int32_t>(i));
  return std::nullopt;
}

// The enumeration's own name ("TileType"), for messages.
template <class E>
constexpr std::string_view enum_type_name() {
  return EnumNames<E>::type;
}

// Zada's start tile and Revu's (the "end" tile), whichever way they face.
constexpr bool is_start_tile(TileType t) {
  return t == TileType::StartLeft || t == TileType::StartRight || t == TileType::StartUp || t == TileType::StartDown;
}
constexpr bool is_end_tile(TileType t) {
  return t == TileType::EndLeft || t == TileType::EndRight || t == TileType::EndUp || t == TileType::EndDown;
}

// The board direction a conveyor tile carries a character; None for every other kind of tile.
constexpr MoveDir conveyor_direction(TileType type) {
  switch (type) {
    case TileType::BandaUp:
    case TileType::BandaDosUp:
    case TileType::BandaEmptyUp:
      return MoveDir::Up;
    case TileType::BandaDown:
    case TileType::BandaDosDown:
    case TileType::BandaEmptyDown:
      return MoveDir::Down;
    case TileType::BandaLeft:
    case TileType::BandaDosLeft:
    case TileType::BandaEmptyLeft:
      return MoveDir::Left;
    case TileType::BandaRight:
    case TileType::BandaDosRight:
    case TileType::BandaEmptyRight:
      return MoveDir::Right;
    default:
      return MoveDir::None;
  }
}

}  // namespace game
