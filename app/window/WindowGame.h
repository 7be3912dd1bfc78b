// The game in a window: levels played one after another on the board scene, drawn and heard,
// with a heads-up line; or, for screenshots and the smoke test, one level played by a move
// script of injected key presses and its last frame saved as PNG.
#pragma once

#include "game/state/ReplayFile.h"
#include "game/view/Palette.h"
#include "platform/host/SdlHost.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::window {

// The exit status of a bad argument (and of level files that leave nothing to play), as for every
// program of the game; a run that cannot go on (no display) or a picture not written exits 1.
inline constexpr int kBadArgument = 2;
inline constexpr int kPictureNotWritten = 1;

struct GameOptions {
  static constexpr double kDefaultShotSeconds = 8.0;  // the intro has moved on to the first level by then

  // The whole game: the intro, the level catalogue of content/levels with the level controller,
  // menus and saves. Otherwise the `levels` are played one after another on the bare board.
  bool full_game = false;
  std::filesystem::path content;  // the content folder
  std::optional<std::filesystem::path> save_dir;
  std::vector<std::filesystem::path> levels;  // played in this order
  std::filesystem::path sounds;               // the folder of sound files
  platform::WindowOptions window;
  std::optional<std::string> moves;  // a move script ("U R R"): play it, then stop
  std::optional<std::filesystem::path> screenshot;
  // A screenshot of the whole game: the scene it starts in ("Intro" when unset, or "IntroVideo"),
  // and the seconds it plays before the picture.
  std::optional<std::string> first_scene;
  double shot_seconds = kDefaultShotSeconds;
  // Replaces the device's language (what a new game starts in).
  std::optional<std::string> language;
  // The board's palette for this run (a picture of it); the settings' choice otherwise.
  std::optional<Palette> palette;
  bool sound = true;
  bool shadows = true;
  std::uint32_t seed = 5489u;
  // The whole game starting in the level editor (zadarevu --edit): on this level file, or on a new
  // level when the path is empty.
  std::optional<std::filesystem::path> edit;
  // A replay to play back on its level (the one file of `levels`), and where a --moves run writes
  // itself as a replay.
  std::optional<Replay> replay;
  float replay_speed = 1.0f;  // its pace at the start: 1, 2 or 4
  std::optional<std::filesystem::path> save_replay;
  // Frames drawn before the game closes itself; 0 plays until the window is closed. Start-up
  // timings run the game for one frame.
  int frame_limit = 0;
};

// Runs the game; the process's exit status: 0, or 1 when no window or no level could be opened.
// A full game with --screenshot runs a few seconds and saves its last frame.
// A scripted run prints one line "result: win|lost|playing moves N stars S" to stdout at its end;
// so does a replay with --screenshot, which plays it whole at the game's pace and takes the picture
// at its end. A replay without one plays in the window until it is closed.
int run(const GameOptions& options);

}  // namespace game::window
