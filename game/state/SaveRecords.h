// The save layout of the game's records: each written field by field, in declared order, and read
// back in the same order.
#pragma once

#include "game/state/GameAA.h"
#include "game/state/Records.h"
#include "platform/storage/SaveReader.h"
#include "platform/storage/SaveWriter.h"

namespace game {

// Enumerations go in as their stored integer values; lists as their length, then the entries.
void write_record(platform::SaveWriter& writer, const tls& tile);
void write_record(platform::SaveWriter& writer, const hint& step);
void write_record(platform::SaveWriter& writer, const dlg& line);
void write_record(platform::SaveWriter& writer, const Level& level);
void write_record(platform::SaveWriter& writer, const LevelProps& props);
void write_record(platform::SaveWriter& writer, const Stage& stage);
// The 29 saved fields of the game state; startTile, endTile, moveDir and liftOnOff are not written.
void write_record(platform::SaveWriter& writer, const GameAA& state);

// Each read starts from a record with its defaults and fills the saved fields, so a GameAA read
// back has moveDir None, liftOnOff false and no tile references. A value of the wrong kind, a
// stored enumeration value the game does not know, or an entry cut short throws
// platform::SaveFormatError naming the value and the byte offset.
template <class T>
T read_record(platform::SaveReader& reader);

template <>
tls read_record<tls>(platform::SaveReader& reader);
template <>
hint read_record<hint>(platform::SaveReader& reader);
template <>
dlg read_record<dlg>(platform::SaveReader& reader);
template <>
Level read_record<Level>(platform::SaveReader& reader);
template <>
LevelProps read_record<LevelProps>(platform::SaveReader& reader);
template <>
Stage read_record<Stage>(platform::SaveReader& reader);
template <>
GameAA read_record<GameAA>(platform::SaveReader& reader);

}  // namespace game
