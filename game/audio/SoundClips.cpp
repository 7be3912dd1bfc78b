// The sound-name table and the placeholder sound bank.
#include "game/audio/SoundClips.h"

#include <string>

namespace game {

namespace {

// Ties a track's name in the bank to the field of aud that receives it. The tracks have their own
// table because find_sound searches only kSoundNames, so find_sound("level1") gives nullptr.
struct MusicTrack {
  std::string_view name;
  ClipRef aud::*clip;
};

constexpr std::array<MusicTrack, 3> kMusic{{
    {"level1", &aud::level1},
    {"level2", &aud::level2},
    {"level3", &aud::level3},
}};

}  // namespace

// Each name is its field name with a capital first letter; "DinDinDore" capitalises the second D too.
const std::array<SoundName, kSoundNameCount> kSoundNames{{
    {"InitDore", &aud::initDore},
    {"InitDare", &aud::initDare},
    {"MoveDore1", &aud::moveDore1},
    {"MoveDore2", &aud::moveDore2},
    {"MoveDore3", &aud::moveDore3},
    {"MoveDare1", &aud::moveDare1},
    {"MoveDare2", &aud::moveDare2},
    {"MoveDare3", &aud::moveDare3},
    {"MoveDore4", &aud::moveDore4},
    {"MoveDare4", &aud::moveDare4},
    {"CheerfulDore", &aud::cheerfulDore},
    {"CheerfulDare", &aud::cheerfulDare},
    {"VohoDore", &aud::vohoDore},
    {"VohoDare", &aud::vohoDare},
    {"FindExit", &aud::findExit},
    {"FallingDore", &aud::fallingDore},
    {"FallingDare", &aud::fallingDare},
    {"DinDinDore", &aud::dindinDore},
    {"BlblblDore", &aud::blblblDore},
    {"MoaningDore", &aud::moaningDore},
    {"HappyDare", &aud::happyDare},
    {"UnhappyDare", &aud::unhappyDare},
    {"HelloDare", &aud::helloDare},
    {"Click", &aud::click},
    {"Hint", &aud::hint},
    {"TakeHint", &aud::takeHint},
    {"Undo", &aud::undo},
    {"ClickDisable", &aud::clickDisable},
    {"LevelsNext", &aud::levelsNext},
    {"LevelsBack", &aud::levelsBack},
    {"ClickBack", &aud::clickBack},
    {"LevelSelect", &aud::levelSelect},
    {"Swing", &aud::swing},
    {"Unswing", &aud::unswing},
    {"Plup", &aud::plup},
    {"Star", &aud::star},
}};

// Returns a pointer to member, not a clip, so the caller must check it for nullptr and then apply
// it to an aud object: "Star" gives &aud::star, while "star" gives nullptr.
ClipRef aud::*find_sound(std::string_view name) {
  for (const SoundName& sound : kSoundNames)
    if (sound.name == name) return sound.clip;
  return nullptr;
}

// Each name is looked up before it is added, so clips already in the bank win and a repeated call
// adds no duplicates. Run it before clips_from_bank, or names the bank lacks end up as empty
// references.
void add_placeholder_sounds(platform::SoundBank& bank) {
  for (const SoundName& sound : kSoundNames)
    if (!bank.find(sound.name)) bank.add_placeholder(std::string(sound.name), kPlaceholderSoundSeconds);
  for (const MusicTrack& track : kMusic)
    if (!bank.find(track.name)) bank.add_placeholder(std::string(track.name), kPlaceholderMusicSeconds);
  // The intro soundtrack has no field in aud, so clips_from_bank does not pick it up; it is
  // reached through the bank by name.
  if (!bank.find(kIntroSoundtrack)) bank.add_placeholder(std::string(kIntroSoundtrack), kIntroSoundtrackSeconds);
}

// The result is a snapshot: a clip added to the bank afterwards does not appear in an aud built
// earlier.
aud clips_from_bank(const platform::SoundBank& bank) {
  aud clips;
  // The dot binds tighter than .*, so sound.clip is read first and then selects the field: the
  // "Plup" row writes clips.plup.
  for (const SoundName& sound : kSoundNames) clips.*sound.clip = bank.find(sound.name);
  for (const MusicTrack& track : kMusic) clips.*track.clip = bank.find(track.name);
  return clips;
}

}  // namespace game
