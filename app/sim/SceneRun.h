// The pieces of the simulator's scene runs that its modes share: the session's options, one token
// of a scene script, the scene part of the outcome, and running a play into its save folder.
#pragma once

#include "app/sim/FrameTrace.h"
#include "app/sim/MoveScript.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimResult.h"
#include "game/level/GameSession.h"
#include "platform/device/Log.h"

#include <filesystem>
#include <functional>
#include <ostream>

namespace game::sim {

// content/ of the source tree.
std::filesystem::path content_folder();

GameSessionOptions game_session_options(const SimOptions& options, const std::filesystem::path& saveFolder,
                                        bool online);

// Plays one token of a scene or game script; whether it counted. What the outcome keeps of a token
// (the hint from here's answer) goes into `result`.
bool play_scene_token(GameSession& game, const SceneToken& token, SimResult& result);

// The board, the scene and the game state the scenes keep, as the session stands.
void fill_scene(SimResult& result, LevelSession& session);

// A game session with the trace watching its frames; the log capture begins before the session.
struct TracedGame {
  TracedGame(GameSessionOptions options, std::ostream* out);
  platform::LogCapture log;
  GameSession game;
  FrameTrace tracer;
};

// The scene, online and problem parts of the outcome.
void finish(SimResult& result, GameSession& game, const FrameTrace& tracer, std::ostream* trace);

// Plays a run into its save folder (--save-dir, or a scratch folder for the run), with the game's
// log kept off stderr (and in the save folder's log when one was asked for), then prints what the
// game logged and the JSON. The status of the run: `after`'s, or played.
int print_run(const SimOptions& options, std::ostream& out, std::ostream& err,
              const std::function<SimResult(const std::filesystem::path& save)>& play,
              const std::function<int(const SimResult&)>& after = {});

// The editor mode of run_simulator, after the command line was read (EditorRun.cpp).
int run_editor_mode(const SimOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game::sim
