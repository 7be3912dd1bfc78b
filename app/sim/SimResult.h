// What the simulator prints: the outcome of a played run, as one JSON object.
#pragma once

#include "game/level/LayoutReadout.h"
#include "game/state/ReplayFile.h"
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game::sim {

struct TileOut {
  int id = 0;  // index of the tile's record in the level's list (Slot records counted)
  std::string type;
  platform::Vec3 pos{0.0f};
};

struct SwipeOut {
  std::string token;
  bool accepted = false;
};

struct LevelPropsOut {
  int id = 0;
  int stars = 0;
  int bestMoves = 0;
  int lastMoves = 0;
  float bestTime = 0.0f;
  float lastTime = 0.0f;
  bool levelUnlock = false;
  bool levelComplete = false;
};

// What the scene mode adds: the scene, the game state the level controller keeps, and its
// interface (the names of the panels shown, the text of every label, the stars shown).
struct SceneOut {
  std::string scene;
  int currentLevelID = 0;
  std::vector<std::string> panels;
  std::vector<std::pair<std::string, std::string>> labels;
  int winStars = 0;
  std::vector<LevelPropsOut> levelProps;
  int totalMedals = 0;
  int totalStars = 0;
  int availableHints = 0;
  bool isPaused = false;
  float timeScale = 1.0f;
  // Hints, the story and the menus.
  bool isHintMode = false;
  int currentHintID = 0;
  bool isDialogOn = false;
  std::optional<bool> handShown;         // absent without a hint hand
  std::string handDirection;             // "None" before the hand first pointed
  std::vector<std::string> dialogLines;  // the story lines on screen, newest first
  std::optional<int> levelSelectBlock;   // the level select's block; absent without a level select
  std::optional<std::string> language;
  bool sfxOnOff = true;
  bool dialogsOnOff = true;
  bool shadowOnOff = true;
  std::optional<std::string> focus;  // the focused button's object, while a menu is up that keys walk
  LayoutReadout layout;              // where the panels, the board and the characters stand on the screen
};

// What the host's online part did (game mode, and scene mode with --settings): the achievements
// unlocked and the leaderboards' best scores as the games service keeps them, the notifications
// shown, and the requests sent to the account and database services.
struct CloudRequestOut {
  std::string method;
  std::string path;
  long status = 0;
};
struct OnlineOut {
  std::vector<std::string> achievements;
  std::vector<std::pair<std::string, int>> leaderboards;           // board id, best score
  std::vector<std::pair<std::string, std::string>> notifications;  // title, text
  std::vector<CloudRequestOut> cloud;
};

// What the editor mode adds: the live proof of the level as it stands in the editor (or as it was
// when edit:play left it), its records, and the file the last save wrote.
struct EditorOut {
  std::string verdict;  // "solvable", "unsolvable", "unproven", "not playable"
  bool solvable = false;
  int optimum = -1;  // -1 when it cannot be won
  std::size_t liveStates = 0;
  std::optional<double> deadEndShare;
  int tiles = 0;                     // the level's records
  int targetMoves = 0;               // the stored solution's length
  std::optional<std::string> saved;  // the path written; absent when nothing was saved
  std::string status;                // the editor's status line
};

// The run as a replay sees it: the frame each token began in, counted from the frame the level took
// its first swipe; the steps of its replay, each stamped with the frame of the token it came in, as
// a replay's playback stamps its moves (the board mode's move tokens; in a scene run, what the board
// of the level it started on took while the run played there: it may go on to another level); and
// how that level stood after the last of them.
struct LevelRun {
  std::vector<std::int64_t> tokenFrames;
  std::vector<ReplayMove> replayMoves;
  int moves = 0;
  bool won = false;
  bool lost = false;
};

struct SimResult {
  int moves = 0;
  bool theyMet = false;
  bool showWin = false;
  bool isGameOver = false;
  bool liftOnOff = false;
  platform::Vec3 zada{0.0f};
  platform::Vec3 revu{0.0f};
  std::vector<TileOut> tiles;
  std::vector<SwipeOut> swipes;
  std::vector<std::string> sounds;
  // What the last hint from here (token H) showed: the direction, or "none" when no win can be
  // reached; absent when none was asked for.
  std::optional<std::string> hintFromHere;
  std::optional<SceneOut> scene;  // scene and game modes
  std::optional<OnlineOut> online;
  std::optional<EditorOut> editor;  // editor mode
  // Warnings and errors the game logged during the run (not part of the JSON; stderr lines).
  // In scene mode the "swipes" list holds every token, interface ones included.
  std::vector<std::string> problems;
  LevelRun levelRun;  // not part of the JSON either
};

// Positions are rounded to 2 decimals (and -0 printed as 0), so runs compare as text.
nlohmann::ordered_json position_json(const platform::Vec3& v);
nlohmann::ordered_json to_json(const SimResult& result);

}  // namespace game::sim
