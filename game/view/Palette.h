// The board's colour palettes: the game's own colours, two palettes for the common colour-vision
// deficiencies (red-green, blue-yellow) and a high-contrast one. Every palette keeps the shapes,
// patterns and symbols that tell tile kinds and characters apart without colour; the palettes only
// move the colours so that neighbouring kinds also differ in colour for each kind of eyes.
#pragma once

#include "platform/render/Colour.h"

#include <array>
#include <optional>
#include <string_view>

namespace game {

// The two characters' colours in the game's own palette: warm coral Zada, cool teal Revu. The smoke
// test looks for them.
inline constexpr platform::Colour kZadaColour{0.95f, 0.36f, 0.12f, 1.0f};
inline constexpr platform::Colour kRevuColour{0.08f, 0.55f, 0.62f, 1.0f};
// The game's own colours of the ground tiles and of the characters' details (Zada's leaf and stem,
// Revu's antenna), for what draws them outside the board.
inline constexpr platform::Colour kEarth{0.36f, 0.22f, 0.12f, 1.0f};
inline constexpr platform::Colour kGrass{0.30f, 0.58f, 0.18f, 1.0f};
inline constexpr platform::Colour kMetal{0.30f, 0.32f, 0.36f, 1.0f};

enum class Palette { Default, RedGreenSafe, BlueYellowSafe, HighContrast };

inline constexpr std::array<Palette, 4> kPalettes{Palette::Default, Palette::RedGreenSafe, Palette::BlueYellowSafe,
                                                  Palette::HighContrast};

// The palette's name in settings.json: "default", "deuteranopia" (red-green safe, also for
// protanopia), "tritanopia" (blue-yellow safe), "highContrast".
std::string_view palette_name(Palette palette);
std::optional<Palette> palette_from_name(std::string_view name);
// The localization term of its name in the settings panel.
std::string_view palette_term(Palette palette);
// The next palette in the settings panel's cycle.
Palette next_palette(Palette palette);

// Every colour the board's looks are made of (linear RGB).
struct LookColours {
  platform::Colour earth;      // the ground tiles' body
  platform::Colour grass;      // the ground tiles' top
  platform::Colour tuft;       // the bumps on a ground tile's top
  platform::Colour stone;      // fixed tiles, and the top of start and end tiles
  platform::Colour metal;      // conveyors and the switch tile's body
  platform::Colour switchTop;  // the switch tile's top
  platform::Colour lip;        // the white edge on start and end tiles, the switch button's base
  platform::Colour meetBody;   // meeting tiles
  platform::Colour meetTop;
  platform::Colour meetRing;   // the ring mark on a meeting tile
  platform::Colour robotBody;  // the robot block and its lights
  platform::Colour robotLight;
  platform::Colour crate;  // a raised loose tile and its planks
  platform::Colour plank;
  platform::Colour chevron;  // conveyor arrows on their belt
  platform::Colour belt;
  platform::Colour rollerLine;  // an idle conveyor's roller grid
  platform::Colour rollerGap;
  platform::Colour secondBelt;  // the stripe across a double conveyor
  platform::Colour liftOnA;     // a raised lift's stripes
  platform::Colour liftOnB;
  platform::Colour liftOffA;  // a lowered lift's checks
  platform::Colour liftOffB;
  platform::Colour buttonOn;  // the switch button: lifts up, lifts down
  platform::Colour buttonOff;
  platform::Colour buttonSymbol;  // the arrow on the button
  platform::Colour stillTint;     // other tiles that never move
  platform::Colour star;
  platform::Colour zada;  // the characters and the marks of their start tiles
  platform::Colour revu;
  platform::Colour zadaMark;
  platform::Colour revuMark;
};

const LookColours& look_colours(Palette palette);

}  // namespace game
