// The simulator's move script: "U R R D Z reset wait:1.5" read into tokens, and the scene mode's
// script, which adds interface tokens: "R R click:pause back focus:off".
#pragma once

#include "game/state/Enums.h"

#include <string>
#include <string_view>
#include <vector>

namespace game::sim {

enum class TokenKind { Swipe, Undo, Redo, Reset, Wait, HintHere };

struct MoveToken {
  std::string text;  // as written, for the output and error lines
  TokenKind kind = TokenKind::Swipe;
  MoveDir dir = MoveDir::None;  // Swipe
  double seconds = 0.0;         // Wait
};

// Longest single wait accepted; a longer one is surely a typing slip, and would only burn frames.
inline constexpr double kMaxWaitSeconds = 600.0;
// Most tokens accepted in one script.
inline constexpr std::size_t kMaxTokens = 10000;

struct MoveScript {
  std::vector<MoveToken> tokens;
  std::string error;  // empty when the script is good

  bool ok() const { return error.empty(); }
};

// Tokens are separated by white space: U D L R (or Up Down Left Right) swipe in that board
// direction, Z (or undo) takes the last move (or restart) back, Y (or redo) plays it again, reset
// restarts the level in place, H asks for the hint from here, wait:S runs S seconds of frames (0 to
// kMaxWaitSeconds). Spellings are exact. The first bad token ends the
// reading with an error naming it and its place ("token 3 \"X\": unknown move").
MoveScript parse_moves(std::string_view text);

// The scene mode's tokens: every move token above, plus click:NAME (press the level controller's
// button of that field name, one of the names of its button record; or on the level select
// click:levels:N for the button of catalogue index N on the block shown, click:levels:prev and
// click:levels:next), back (the back key), tap (a touch that starts and ends without moving: what
// moves a story line on) and focus:off / focus:on (the game loses or gains focus). key:NAME
// presses and lets go a key by the window system's name (key:Tab, key:Return, key:Escape,
// key:Left; an underscore stands for a space, key:Keypad_Enter; keys held together are joined by
// a plus, key:Left_Shift+Tab) and pad:BUTTON a gamepad button (pad:a, pad:b, pad:start,
// pad:dpleft), both through the window's own path: the player's controls and the menus' focus.
// On the closing scene click:back and click:watchStory press its two buttons. The game mode adds
// wait-scene:NAME: frames until that scene (Intro, IntroVideo, Level1, Level2, Level3, Final) is
// on and ready.
enum class SceneAction { Move, Click, Back, Focus, Tap, WaitScene, Key, Pad };

struct SceneToken {
  std::string text;  // as written
  SceneAction action = SceneAction::Move;
  MoveToken move;                 // Move
  std::string button;             // Click: the field name; Pad: the button's name
  std::vector<std::string> keys;  // Key: the keys held together, in the order they go down
  std::string scene;              // WaitScene: the scene's name
  bool focus = false;             // Focus: true for focus:on
};

struct SceneScript {
  std::vector<SceneToken> tokens;
  std::string error;  // empty when the script is good

  bool ok() const { return error.empty(); }
};

// Reads a scene-mode script; the first bad token ends the reading with an error naming it and its
// place, like parse_moves. A click names a field of the button record exactly ("click:next").
SceneScript parse_scene_moves(std::string_view text);

// The game mode's script: the scene mode's tokens and wait-scene:NAME.
SceneScript parse_game_moves(std::string_view text);

}  // namespace game::sim
