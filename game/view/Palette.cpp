// The board's palettes (see Palette.h).
#include "game/view/Palette.h"

namespace game {

namespace {

using platform::Colour;

// Builds an opaque colour: alpha is fixed at 1, so a palette entry written through it can't turn a
// surface translucent. It must stay constexpr, because the constexpr palette tables below call it
// in their initialisers. Components are stored as given, with no clamping.
constexpr Colour rgb(float r, float g, float b) {
  return {r, g, b, 1.0f};
}

// The game's own colours.
constexpr LookColours kDefault{
    .earth = kEarth,
    .grass = kGrass,
    .tuft = rgb(0.24f, 0.50f, 0.14f),
    .stone = rgb(0.62f, 0.60f, 0.56f),
    .metal = kMetal,
    .switchTop = rgb(0.45f, 0.47f, 0.52f),
    .lip = rgb(0.95f, 0.95f, 0.95f),
    .meetBody = rgb(0.45f, 0.30f, 0.50f),
    .meetTop = rgb(0.95f, 0.78f, 0.35f),
    .meetRing = rgb(1.0f, 1.0f, 0.9f),
    .robotBody = rgb(0.55f, 0.60f, 0.70f),
    .robotLight = rgb(0.20f, 0.90f, 1.0f),
    .crate = rgb(0.72f, 0.50f, 0.28f),
    .plank = rgb(0.30f, 0.17f, 0.08f),
    .chevron = rgb(0.95f, 0.80f, 0.20f),
    .belt = rgb(0.12f, 0.12f, 0.14f),
    .rollerLine = rgb(0.50f, 0.50f, 0.55f),
    .rollerGap = rgb(0.15f, 0.15f, 0.17f),
    .secondBelt = rgb(0.90f, 0.60f, 0.10f),
    .liftOnA = rgb(1.0f, 0.78f, 0.05f),
    .liftOnB = rgb(0.08f, 0.08f, 0.08f),
    .liftOffA = rgb(0.55f, 0.50f, 0.35f),
    .liftOffB = rgb(0.20f, 0.20f, 0.20f),
    .buttonOn = rgb(0.20f, 1.0f, 0.30f),
    .buttonOff = rgb(1.0f, 0.20f, 0.15f),
    .buttonSymbol = rgb(0.05f, 0.05f, 0.06f),
    .stillTint = rgb(0.72f, 0.74f, 0.82f),
    .star = rgb(1.0f, 0.72f, 0.12f),
    .zada = kZadaColour,
    .revu = kRevuColour,
    .zadaMark = rgb(1.0f, 0.62f, 0.42f),
    .revuMark = rgb(0.45f, 0.82f, 0.90f),
};

// Red-green safe: the pairs that protanopes and deuteranopes confuse (grass and crates, the green
// and red of the switch, the characters' coral and the stone) move apart in lightness and along
// the blue-yellow axis, which both still see.
constexpr LookColours kRedGreenSafe{
    .earth = rgb(0.30f, 0.20f, 0.14f),
    .grass = rgb(0.10f, 0.36f, 0.34f),
    .tuft = rgb(0.07f, 0.29f, 0.28f),
    .stone = rgb(0.70f, 0.70f, 0.68f),
    .metal = rgb(0.26f, 0.28f, 0.34f),
    .switchTop = rgb(0.40f, 0.42f, 0.50f),
    .lip = rgb(0.95f, 0.95f, 0.95f),
    .meetBody = rgb(0.30f, 0.26f, 0.55f),
    .meetTop = rgb(0.98f, 0.88f, 0.30f),
    .meetRing = rgb(0.10f, 0.10f, 0.30f),
    .robotBody = rgb(0.45f, 0.55f, 0.85f),
    .robotLight = rgb(1.0f, 1.0f, 1.0f),
    .crate = rgb(0.85f, 0.52f, 0.08f),
    .plank = rgb(0.25f, 0.14f, 0.05f),
    .chevron = rgb(0.98f, 0.88f, 0.30f),
    .belt = rgb(0.10f, 0.10f, 0.14f),
    .rollerLine = rgb(0.55f, 0.60f, 0.80f),
    .rollerGap = rgb(0.12f, 0.12f, 0.16f),
    .secondBelt = rgb(0.35f, 0.70f, 1.0f),
    .liftOnA = rgb(0.98f, 0.88f, 0.30f),
    .liftOnB = rgb(0.06f, 0.06f, 0.10f),
    .liftOffA = rgb(0.40f, 0.45f, 0.60f),
    .liftOffB = rgb(0.15f, 0.15f, 0.20f),
    .buttonOn = rgb(0.20f, 0.55f, 1.0f),
    .buttonOff = rgb(0.85f, 0.35f, 0.02f),
    .buttonSymbol = rgb(1.0f, 1.0f, 1.0f),
    .stillTint = rgb(0.74f, 0.76f, 0.86f),
    .star = rgb(1.0f, 0.85f, 0.20f),
    .zada = rgb(0.90f, 0.40f, 0.00f),
    .revu = rgb(0.10f, 0.45f, 0.85f),
    .zadaMark = rgb(0.75f, 0.30f, 0.00f),
    .revuMark = rgb(0.05f, 0.30f, 0.75f),
};

// Blue-yellow safe: tritanopes lose the blue-yellow axis, so the grass, the meeting tiles, the
// conveyor arrows and the lift stripes move apart in lightness and along red-green instead.
constexpr LookColours kBlueYellowSafe{
    .earth = rgb(0.34f, 0.18f, 0.14f),
    .grass = rgb(0.18f, 0.52f, 0.22f),
    .tuft = rgb(0.13f, 0.44f, 0.17f),
    .stone = rgb(0.72f, 0.70f, 0.70f),
    .metal = rgb(0.28f, 0.28f, 0.30f),
    .switchTop = rgb(0.45f, 0.45f, 0.48f),
    .lip = rgb(0.95f, 0.95f, 0.95f),
    .meetBody = rgb(0.50f, 0.15f, 0.30f),
    .meetTop = rgb(0.95f, 0.45f, 0.60f),
    .meetRing = rgb(1.0f, 1.0f, 1.0f),
    .robotBody = rgb(0.50f, 0.52f, 0.56f),
    .robotLight = rgb(1.0f, 0.25f, 0.30f),
    .crate = rgb(0.60f, 0.28f, 0.16f),
    .plank = rgb(0.22f, 0.08f, 0.05f),
    .chevron = rgb(1.0f, 0.35f, 0.40f),
    .belt = rgb(0.10f, 0.10f, 0.10f),
    .rollerLine = rgb(0.60f, 0.60f, 0.60f),
    .rollerGap = rgb(0.14f, 0.14f, 0.14f),
    .secondBelt = rgb(0.20f, 0.85f, 0.40f),
    .liftOnA = rgb(1.0f, 0.35f, 0.40f),
    .liftOnB = rgb(0.06f, 0.06f, 0.06f),
    .liftOffA = rgb(0.50f, 0.50f, 0.50f),
    .liftOffB = rgb(0.18f, 0.18f, 0.18f),
    .buttonOn = rgb(0.10f, 0.75f, 0.25f),
    .buttonOff = rgb(0.90f, 0.10f, 0.15f),
    .buttonSymbol = rgb(1.0f, 1.0f, 1.0f),
    .stillTint = rgb(0.78f, 0.76f, 0.76f),
    .star = rgb(1.0f, 0.45f, 0.50f),
    .zada = rgb(0.95f, 0.25f, 0.20f),
    .revu = rgb(0.02f, 0.30f, 0.60f),
    .zadaMark = rgb(0.80f, 0.15f, 0.15f),
    .revuMark = rgb(0.05f, 0.45f, 0.30f),
};

// High contrast: every neighbour differs most in lightness, marks are near black or white.
constexpr LookColours kHighContrast{
    .earth = rgb(0.10f, 0.07f, 0.05f),
    .grass = rgb(0.12f, 0.40f, 0.10f),
    .tuft = rgb(0.06f, 0.25f, 0.05f),
    .stone = rgb(0.80f, 0.80f, 0.80f),
    .metal = rgb(0.08f, 0.08f, 0.10f),
    .switchTop = rgb(0.30f, 0.30f, 0.34f),
    .lip = rgb(1.0f, 1.0f, 1.0f),
    .meetBody = rgb(0.20f, 0.05f, 0.30f),
    .meetTop = rgb(1.0f, 0.95f, 0.20f),
    .meetRing = rgb(0.0f, 0.0f, 0.0f),
    .robotBody = rgb(0.25f, 0.45f, 1.0f),
    .robotLight = rgb(1.0f, 1.0f, 1.0f),
    .crate = rgb(0.95f, 0.55f, 0.05f),
    .plank = rgb(0.05f, 0.02f, 0.0f),
    .chevron = rgb(1.0f, 1.0f, 1.0f),
    .belt = rgb(0.02f, 0.02f, 0.02f),
    .rollerLine = rgb(0.85f, 0.85f, 0.85f),
    .rollerGap = rgb(0.02f, 0.02f, 0.02f),
    .secondBelt = rgb(1.0f, 0.95f, 0.20f),
    .liftOnA = rgb(1.0f, 1.0f, 1.0f),
    .liftOnB = rgb(0.0f, 0.0f, 0.0f),
    .liftOffA = rgb(0.45f, 0.45f, 0.45f),
    .liftOffB = rgb(0.05f, 0.05f, 0.05f),
    .buttonOn = rgb(1.0f, 1.0f, 1.0f),
    .buttonOff = rgb(0.10f, 0.10f, 0.10f),
    .buttonSymbol = rgb(1.0f, 0.45f, 0.0f),
    .stillTint = rgb(0.85f, 0.85f, 0.90f),
    .star = rgb(1.0f, 0.90f, 0.0f),
    .zada = rgb(0.85f, 0.10f, 0.35f),
    .revu = rgb(0.0f, 0.55f, 1.0f),
    .zadaMark = rgb(0.70f, 0.02f, 0.25f),
    .revuMark = rgb(0.0f, 0.30f, 0.80f),
};

// One row ties a palette value to its settings name, its localization term and its colour table.
// The row doesn't own the table: `colours` points at one of the constexpr tables above, which live
// as long as the program. It must not be null, since look_colours dereferences it unchecked.
struct Named {
  Palette palette;
  std::string_view name;
  std::string_view term;
  const LookColours* colours;
};

// The lookups by value and by name both search this table, so a new palette needs a row here as
// well as an entry in kPalettes. Row 0 must stay the default one, as named() falls back to it. The
// size is written out: a fifth row without raising it fails to compile, while raising it without
// adding a row leaves an empty name and a null `colours`.
constexpr std::array<Named, 4> kNamed{{
    {Palette::Default, "default", "palette.default", &kDefault},
    {Palette::RedGreenSafe, "deuteranopia", "palette.redGreen", &kRedGreenSafe},
    {Palette::BlueYellowSafe, "tritanopia", "palette.blueYellow", &kBlueYellowSafe},
    {Palette::HighContrast, "highContrast", "palette.highContrast", &kHighContrast},
}};

// Finds the row by its `palette` field, not by using the enum value as an index, so rows after the
// first may be reordered freely. The reference is to static data and stays valid for the whole
// run.
const Named& named(Palette palette) {
  for (const Named& n : kNamed)
    if (n.palette == palette) return n;
  // Reached when no row carries the value, such as an integer cast outside the enum; the callers
  // then get the default palette's name, term and colours.
  return kNamed[0];
}

}  // namespace

// The view points at a string literal, so callers may keep it. Feeding the result to
// palette_from_name gives the same palette back for each of the four rows.
std::string_view palette_name(Palette palette) {
  return named(palette).name;
}

// The match is exact and case-sensitive: "highContrast" is found, "HighContrast" and "protanopia"
// are not.
std::optional<Palette> palette_from_name(std::string_view name) {
  for (const Named& n : kNamed)
    if (n.name == name) return n.palette;
  // An unknown or empty name gives no value instead of Default, so the caller can tell it from a
  // real "default" and choose its own fallback.
  return std::nullopt;
}

// Gives the key to look up, not text to show to the player.
std::string_view palette_term(Palette palette) {
  return named(palette).term;
}

// The order comes from kPalettes in the header, not from kNamed, so a palette left out of that
// array is never offered by the cycle.
Palette next_palette(Palette palette) {
  // The modulo closes the cycle: RedGreenSafe at index 1 leads to index 2, and HighContrast at
  // index 3 leads to (3 + 1) % 4 = 0, Default.
  for (std::size_t i = 0; i < kPalettes.size(); ++i)
    if (kPalettes[i] == palette) return kPalettes[(i + 1) % kPalettes.size()];
  // A value that isn't in kPalettes restarts the cycle at Default.
  return Palette::Default;
}

// Returns the static table itself, uncopied, so register_looks can hold the reference while its
// painters read from it. The reference stays with the palette asked for: switching palettes takes
// another call.
const LookColours& look_colours(Palette palette) {
  return *named(palette).colours;
}

}  // namespace game
