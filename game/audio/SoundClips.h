// The audio manager's clip set `aud`, the table of sound names that Play2D accepts, and the
// placeholder sound bank that stands in for the real sound files until they arrive.
#pragma once

#include "platform/audio/AudioClip.h"

#include <array>
#include <memory>
#include <string_view>

namespace game {

using ClipRef = std::shared_ptr<const platform::AudioClip>;

// One clip reference per sound; empty references are allowed and play nothing.
struct aud {
  ClipRef level1, level2, level3;  // music, chosen by scene name
  ClipRef initDore, initDare;
  ClipRef moveDore1, moveDare1, moveDore2, moveDare2, moveDore3, moveDare3, moveDore4, moveDare4;
  ClipRef vohoDore, vohoDare;
  ClipRef findExit;
  ClipRef blblblDore, dindinDore, moaningDore, cheerfulDore;
  ClipRef happyDare, unhappyDare, helloDare, cheerfulDare;
  ClipRef fallingDore, fallingDare;
  ClipRef swing, unswing, plup, click, undo, hint, takeHint, clickDisable, clickBack, levelSelect, levelsNext,
      levelsBack;
  ClipRef star;  // the star pick-up
};

// A sound name and the clip of `aud` it plays.
struct SoundName {
  std::string_view name;
  ClipRef aud::*clip;
};

// The 35 names of the audio manager's table, and "Star" for the star pick-up, which asks for a
// sound the table once lacked (the pick-up then only silenced Zada's channel).
inline constexpr std::size_t kSoundNameCount = 36;

// Every name Play2D accepts. The lookup is exact and case-sensitive.
extern const std::array<SoundName, kSoundNameCount> kSoundNames;

// The clip field of `aud` for `name`, or nullptr for a name that is not in the table.
ClipRef aud::*find_sound(std::string_view name);

// Placeholder lengths: long enough for a voice line, and music that outlasts any test.
inline constexpr double kPlaceholderSoundSeconds = 1.0;
inline constexpr double kPlaceholderMusicSeconds = 120.0;
// The intro video's soundtrack (content/sounds/IntroVideo.ogg), as long as the video.
inline constexpr std::string_view kIntroSoundtrack = "IntroVideo";
inline constexpr double kIntroSoundtrackSeconds = 8.0;

// Adds a silent placeholder clip for every sound (named after its sound name) and for the three
// music tracks ("level1" … "level3") to `bank`, leaving clips already there alone.
void add_placeholder_sounds(platform::SoundBank& bank);

// The clip set taken from `bank` by the same names; a name missing from the bank leaves that
// reference empty.
aud clips_from_bank(const platform::SoundBank& bank);

}  // namespace game
