// The board's templates (tiles, star) in the pools "Tiles" and "Extra", and the clips they play.
#pragma once

#include <string_view>

namespace platform {
class Pool;
class SoundBank;
class Templates;
}  // namespace platform

namespace game {

// Clips the tile templates play on their own sound sources.
inline constexpr std::string_view kTileDropClip = "TileDrop";
inline constexpr std::string_view kLiftUpClip = "LiftUp";
inline constexpr std::string_view kLiftDownClip = "LiftDown";
inline constexpr std::string_view kSwitchTicClip = "Tic";
inline constexpr std::string_view kSwitchTocClip = "Toc";

// Textures that show the lift switch's state.
inline constexpr std::string_view kLiftOnTexture = "LiftOn";
inline constexpr std::string_view kLiftOffTexture = "LiftOff";
inline constexpr std::string_view kButtonOnTexture = "BotonOn";
inline constexpr std::string_view kButtonOffTexture = "BotonOff";

// Registers every tile template and the star, and declares the pools "Tiles" and "Extra".
// Registering again (a second board scene) adds nothing.
void register_board_templates(platform::Templates& templates, platform::Pool& pool);

// The names of the tile templates of the pool "Tiles".
inline constexpr std::string_view kTileTemplates[] = {"StartEndTile", "LiftOnOff",      "BandaTile",
                                                      "BandaDosTile", "BandaEmptyTile", "HorVertStillTile",
                                                      "EndPointTile", "EmptyTile1",     "Robot"};

// Registers one tile template of kTileTemplates and puts it in the pool "Tiles"; an unknown name
// is refused with an error line.
bool register_tile_template(platform::Templates& templates, platform::Pool& pool, std::string_view name);

// Adds placeholder clips for the tile sounds the bank does not have yet (the window host's bank
// brings the real ones).
void register_board_sounds(platform::SoundBank& bank);

}  // namespace game
