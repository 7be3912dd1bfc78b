// The sound generator: synthesizes every clip the game plays and writes them as OGG Vorbis into
// the folder given (content/sounds/). Run: zr_soundgen content/sounds
#include "tools/introvideo/IntroTimeline.h"
#include "tools/soundgen/Music.h"
#include "tools/soundgen/OggWriter.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/Voice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace soundgen;
using V = Vowel;
using O = Onset;

// Passed to the Vorbis encoder as its variable bitrate quality; a lower value gives smaller files
// and a rougher sound.
constexpr float kVoiceQuality = 0.3f;
constexpr float kMusicQuality = 0.2f;

// The name becomes the file name without its extension. Samples are made only when main calls
// make, so building the table costs little and main holds one clip's audio at a time.
struct Clip {
  const char* name;
  std::function<Samples()> make;
  float quality = kVoiceQuality;
};

// Fading comes last because it can only lower samples, so the peak set by normalize still holds as
// an upper limit. The ramps of 0.003 s cover 132 samples at each end.
Samples finish(Samples s, float peak = 0.8f) {
  normalize(s, peak);
  fade_edges(s, 0.003);
  return s;
}

// Bright ascending arpeggio of bells (star and hint pick-ups, the exit fanfare).
Samples arpeggio(std::vector<double> notes_hz, double step, double ring) {
  // Starts empty and grows with each mix. Every bell rings for its full length, so the notes
  // overlap; the clip lasts (notes - 1) * step + ring seconds.
  Samples out;
  for (std::size_t i = 0; i < notes_hz.size(); ++i) mix(out, bell(notes_hz[i], ring), static_cast<double>(i) * step);
  return finish(out, 0.75f);
}

// The hum of a lift moving: a low tone that glides up or down, a slow wobble and motor noise.
Samples lift_hum(double from_hz, double to_hz) {
  const double seconds = 0.5;
  Samples out(static_cast<std::size_t>(samples_for(seconds)));
  // A fixed seed gives the same motor noise on every run, and the same for both lift directions.
  Noise noise(5);
  LowPass soft;
  soft.set(400);
  // Phase is summed sample by sample because the frequency moves. Multiplying the current
  // frequency by t instead would make the pitch glide too far. The overtones use multiples of the
  // same phase, so they stay in tune with the glide.
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    phase += 2 * kPi * (from_hz + (to_hz - from_hz) * t / seconds) / kSampleRate;
    const double hum = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
    // The 6 Hz wobble moves the hum's level between 0.6 and 1.0, three full swings in the half
    // second. The noise is added outside it and keeps its own level.
    out[i] = static_cast<float>(hum * (0.8 + 0.2 * std::sin(2 * kPi * 6 * t))) + 0.6f * soft.process(noise.next());
    // Shapes hum and noise together: 0.05 s in, 0.12 s out.
    out[i] *= adsr(t, seconds, 0.05, 0.12);
  }
  return finish(out, 0.6f);
}

// The intro video's soundtrack, on its timeline: a soft chord throughout, a plop at each landing,
// a tick at each step, a chime when they meet, faded out over the last half second.
Samples intro_soundtrack() {
  using namespace introvideo;
  // The full length is allocated up front, since tone adds into this buffer and never grows it.
  Samples out(static_cast<std::size_t>(samples_for(kSeconds)), 0.0f);
  // Here decay is a rate per second, unlike the decay of perc, which is a time in seconds. With 18
  // the tone falls to about 37% every 1/18 s, roughly 0.056 s. The 10 ms attack keeps each tone
  // from starting with a click.
  const auto tone = [&out](double start, double length, double freq, float gain, double decay) {
    const auto first = static_cast<std::size_t>(start * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    // A tone that would run past the end of the video is cut at the buffer's end instead of
    // lengthening the soundtrack.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
      const double s = static_cast<double>(i) / kSampleRate;
      const double attack = std::min(1.0, s / 0.01);
      out[first + i] += gain * static_cast<float>(attack * std::exp(-s * decay) * std::sin(2 * kPi * freq * s));
    }
  };
  for (double f : {261.63, 329.63, 392.0}) tone(0.0, kSeconds, f, 0.05f, 0.15);
  // A landing is the start of the drop plus the time it takes, so the plop follows changes to the
  // timeline. By the end of its 0.3 s the tone has decayed to about 0.5%, so stopping there is not
  // heard.
  tone(kZadaDrop + kDropTime, 0.3, 180.0, 0.4f, 18.0);
  tone(kRevuDrop + kDropTime, 0.3, 220.0, 0.4f, 18.0);
  // Each tick comes 0.05 s after its step begins, with the steps spaced kStepTime apart.
  for (int step = 0; step < kSteps; ++step) tone(kWalkStart + step * kStepTime + 0.05, 0.15, 660.0, 0.2f, 30.0);
  for (double f : {523.25, 659.25, 783.99, 1046.5}) tone(kMeetAt, 2.5, f, 0.12f, 1.6);
  // The factor is capped at 1 until half a second before the end, then falls in a straight line:
  // 0.25 s before the end it is 0.5.
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= static_cast<float>(std::min(1.0, (kSeconds - static_cast<double>(i) / kSampleRate) / 0.5));
  // Runs after the fade, so the peak is measured on what will be heard. No fade_edges is needed,
  // since the tones rise from zero and the end already fades out.
  normalize(out, 0.8f);
  return out;
}

// The names become the output file names, so two entries with the same name would write the same
// file. Entries without a quality get kVoiceQuality.
std::vector<Clip> clips() {
  // The inner lambda copies the line, because it runs after clips() has returned and the parameter
  // is gone.
  const auto z = [](std::vector<Syllable> line) { return [line] { return speak(kZada, line); }; };
  const auto r = [](std::vector<Syllable> line) { return [line] { return speak(kRevu, line); }; };
  return {
      // Zada enters: a chirpy "hi-ya!"; Revu: a warm "ho-la".
      {"InitDore", z({{V::I, 1.0, 1.3, 0.12, 1, O::Breath}, {V::A, 1.4, 1.2, 0.2, 1, O::None}})},
      {"InitDare", r({{V::O, 1.0, 1.2, 0.16, 1, O::Breath}, {V::A, 1.2, 0.95, 0.22, 1, O::Plosive}})},
      // Steps: short effort syllables, three kinds each.
      {"MoveDore1", z({{V::U, 1.1, 1.3, 0.1, 1, O::Breath, 0.0}})},
      {"MoveDore2", z({{V::A, 1.2, 1.4, 0.09, 1, O::Plosive}})},
      {"MoveDore3", z({{V::E, 1.0, 1.25, 0.07, 1, O::Plosive}, {V::I, 1.3, 1.4, 0.06, 0.8f, O::None}})},
      {"MoveDare1", r({{V::O, 1.0, 1.1, 0.12, 1, O::Breath}})},
      {"MoveDare2", r({{V::U, 1.05, 1.2, 0.11, 1, O::Plosive}})},
      {"MoveDare3", r({{V::A, 1.0, 1.15, 0.08, 1, O::Plosive}, {V::O, 1.1, 1.0, 0.08, 0.8f, O::None}})},
      // Bumping into a tile that will not move: a strained grunt.
      {"MoveDore4", z({{V::U, 0.9, 0.8, 0.18, 1, O::Plosive}, {V::U, 0.8, 0.7, 0.12, 0.6f, O::None}})},
      {"MoveDare4", r({{V::O, 0.9, 0.75, 0.22, 1, O::Plosive}, {V::U, 0.75, 0.7, 0.12, 0.6f, O::None}})},
      // Riding on: a rising "wee!".
      {"CheerfulDore", z({{V::I, 1.1, 1.8, 0.3, 1, O::Breath}})},
      {"CheerfulDare", r({{V::E, 1.0, 1.6, 0.32, 1, O::Breath}})},
      // Winning: "wo-ho!".
      {"VohoDore", z({{V::O, 1.0, 1.5, 0.16, 1, O::Breath}, {V::O, 1.6, 1.9, 0.3, 1, O::Breath}})},
      {"VohoDare", r({{V::O, 1.0, 1.4, 0.18, 1, O::Breath}, {V::O, 1.5, 1.7, 0.32, 1, O::Breath}})},
      {"FindExit",
       [] {
         // Five notes 0.09 s apart: the last starts at 0.36 s and rings for 1.2 s, so the clip
         // lasts about 1.56 s.
         return arpeggio({523.3, 659.3, 784.0, 1046.5, 1318.5}, 0.09, 1.2);
       }},
      // Falling: a long descending "aaah".
      {"FallingDore", z({{V::A, 1.6, 0.6, 0.9, 1, O::None}})},
      {"FallingDare", r({{V::A, 1.5, 0.55, 0.95, 1, O::None}})},
      // Idle chatter.
      {"DinDinDore", z({{V::I, 1.3, 1.3, 0.13, 1, O::Plosive, 0.05},
                        {V::I, 1.0, 1.0, 0.13, 1, O::Plosive, 0.05},
                        {V::I, 1.3, 1.3, 0.13, 1, O::Plosive, 0.05},
                        {V::I, 1.0, 1.0, 0.18, 1, O::Plosive}})},
      {"BlblblDore", z({{V::E, 1.1, 1.2, 0.07, 1, O::Trill, 0.0},
                        {V::U, 1.2, 1.0, 0.07, 1, O::Trill, 0.0},
                        {V::E, 1.0, 1.3, 0.07, 1, O::Trill, 0.0},
                        {V::A, 1.3, 1.1, 0.07, 1, O::Trill, 0.0},
                        {V::U, 1.1, 1.2, 0.07, 1, O::Trill, 0.0},
                        {V::E, 1.2, 0.9, 0.12, 1, O::Trill, 0.0}})},
      {"MoaningDore", z({{V::O, 1.0, 0.8, 0.35, 0.8f, O::None, 0.05}, {V::U, 0.85, 0.65, 0.45, 0.7f, O::None}})},
      {"HappyDare", r({{V::A, 1.1, 1.4, 0.14, 1, O::Breath},
                       {V::I, 1.4, 1.6, 0.14, 1, O::Plosive},
                       {V::A, 1.5, 1.3, 0.2, 1, O::Breath}})},
      {"UnhappyDare", r({{V::O, 1.0, 0.85, 0.25, 1, O::Breath}, {V::U, 0.85, 0.7, 0.35, 0.8f, O::None}})},
      {"HelloDare", r({{V::E, 1.0, 1.25, 0.14, 1, O::Breath}, {V::O, 1.3, 1.1, 0.24, 1, O::Plosive}})},
      // Interface.
      {"Click", [] { return finish(click(1900, 0.06, 1u), 0.7f); }},
      {"ClickDisable",
       [] {
         // The first click lasts 0.09 s and the second starts at 0.1 s, which leaves a 10 ms gap
         // and makes two separate knocks.
         Samples s;
         mix(s, click(220, 0.09, 2u), 0.0);
         mix(s, click(180, 0.09, 3u), 0.1);
         return finish(s, 0.6f);
       }},
      {"ClickBack", [] { return finish(chirp(1400, 700, 0.09, 0.04), 0.6f); }},
      {"LevelSelect",
       [] {
         // The second note starts at 0.08 s, while the first still has 20 ms to run, so they join
         // without a gap.
         Samples s;
         mix(s, chirp(660, 660, 0.1, 0.05), 0.0);
         mix(s, chirp(990, 990, 0.15, 0.07), 0.08);
         return finish(s, 0.6f);
       }},
      {"LevelsNext", [] { return finish(swoosh(500, 3000, 0.3, 4u), 0.6f); }},
      {"LevelsBack", [] { return finish(swoosh(3000, 500, 0.3, 5u), 0.6f); }},
      {"Swing", [] { return finish(swoosh(400, 2500, 0.35, 6u), 0.6f); }},
      {"Unswing", [] { return finish(swoosh(2500, 400, 0.35, 7u), 0.6f); }},
      {"Plup", [] { return finish(chirp(900, 250, 0.15, 0.05), 0.7f); }},
      {"Undo",
       [] {
         // The swoosh outlasts the chirp, so mix grows the clip to 0.2 s. Its gain of 0.3 keeps it
         // behind the rising tone.
         Samples s;
         mix(s, chirp(500, 1200, 0.12, 0.08), 0.0);
         mix(s, swoosh(2500, 700, 0.2, 8u), 0.0, 0.3f);
         return finish(s, 0.6f);
       }},
      {"Hint",
       [] {
         return arpeggio({880.0, 1318.5}, 0.12, 1.0);
       }},
      {"TakeHint",
       [] {
         return arpeggio({1046.5, 1318.5, 1568.0, 2093.0}, 0.05, 0.7);
       }},
      // The star pick-up: a quick sparkling rise.
      {"Star",
       [] {
         // The steps are so short that the four notes all start within 0.135 s and ring on
         // together.
         return arpeggio({1318.5, 1568.0, 2093.0, 2637.0}, 0.045, 0.8);
       }},
      // Sounds of board objects that play on their own sources.
      {"LiftUp", [] { return lift_hum(90, 150); }},
      {"LiftDown", [] { return lift_hum(150, 90); }},
      {"TileDrop",
       [] {
         // The chirp is the longer part, so the quieter swoosh is laid over it without changing
         // the 0.4 s length.
         Samples s = chirp(420, 90, 0.4, 0.15);
         mix(s, swoosh(1500, 300, 0.35, 9u), 0.0, 0.4f);
         return finish(s, 0.6f);
       }},
      {"Tic", [] { return finish(click(2400, 0.05, 10u), 0.6f); }},
      {"Toc", [] { return finish(click(1200, 0.06, 11u), 0.6f); }},
      // Music, one loop per level scene.
      {"IntroVideo", intro_soundtrack, kMusicQuality},
      {"level1",
       [] {
         // The fields follow the order of Tune. Chords count from the key: 60 with 0, 5, 7, 5
         // gives the MIDI roots 60, 65, 67, 65, that is C, F, G, F, all major.
         return compose({104, 60, {0, 5, 7, 5}, {false, false, false, false}, 0.3, 0.15, 101u});
       },
       kMusicQuality},
      {"level2",
       [] {
         // Roots 57, 65, 60 and 67: A minor, then F, C and G major.
         return compose({92, 57, {0, 8, 3, 10}, {true, false, false, false}, 0.1, 0.25, 202u});
       },
       kMusicQuality},
      {"level3",
       [] {
         // Roots 62, 71, 67 and 69: D major, B minor, G major, A major. A swing of 0 means
         // straight eighths.
         return compose({120, 62, {0, 9, 5, 7}, {false, true, false, false}, 0.5, 0.0, 303u});
       },
       kMusicQuality},
  };
}

}  // namespace

// Exit codes: 2 for wrong arguments, 1 if the folder could not be made or at least one clip
// failed, 0 if every clip was written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // The error_code form reports failure without throwing. A folder that already exists is not an
  // error, so the tool can be run again over its own output.
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "soundgen: cannot create %s: %s; nothing written\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  int failed = 0;
  // A failed clip is only counted, so one bad file does not keep the others from being written.
  for (const Clip& clip : clips()) {
    const Samples samples = clip.make();
    const auto file = folder / (std::string(clip.name) + ".ogg");
    if (!write_ogg(file, samples, clip.quality)) ++failed;
    std::printf("%-14s %6.2f s\n", clip.name, static_cast<double>(samples.size()) / kSampleRate);
  }
  return failed == 0 ? 0 : 1;
}
