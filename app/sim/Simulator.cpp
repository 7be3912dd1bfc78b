// The simulator's run: command line, level, moves, play, output.
#include "app/sim/Simulator.h"

#include "app/sim/FrameTrace.h"
#include "app/sim/ReplayRun.h"
#include "app/sim/SceneRun.h"
#include "game/board/PlaySession.h"
#include "game/board/TileManager.h"
#include "game/level/GameSession.h"
#include "game/level/LayoutReadout.h"
#include "game/level/LevelSession.h"
#include "game/level/LevelStartup.h"
#include "game/level/LevelsManager.h"
#include "game/level/SceneReadouts.h"
#include "game/rules/HintFromHere.h"
#include "game/services/OnlineHost.h"
#include "game/state/DataManager.h"
#include "game/state/GameSetup.h"
#include "game/state/LevelCatalogue.h"
#include "game/state/LevelFile.h"
#include "game/state/StoryFile.h"
#include "platform/device/FileWrite.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"
#include "platform/device/Settings.h"
#include "platform/host/Engine.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <system_error>

namespace game::sim {

namespace {

constexpr std::string_view kProgram = "zadarevu-sim";
constexpr std::string_view kLogFile = "zadarevu.log";

std::string_view token_kind_name(TokenKind kind) {
  switch (kind) {
    case TokenKind::Swipe:
      return "swipe";
    case TokenKind::Undo:
      return "undo";
    case TokenKind::Redo:
      return "redo";
    case TokenKind::HintHere:
      return "hint-from-here";
    case TokenKind::Reset:
      return "reset";
    case TokenKind::Wait:
      return "wait";
  }
  return "?";
}

// Plays one move token on either session; whether it counted (a reset or a wait always does; a
// hint from here when an answer came, which `result` keeps).
template <class Session>
bool play_move(Session& session, const MoveToken& move, SimResult& result) {
  switch (move.kind) {
    case TokenKind::Swipe:
      return session.swipe(move.dir);
    case TokenKind::Undo:
      return session.undo();
    case TokenKind::Redo:
      return session.redo();
    case TokenKind::HintHere: {
      const std::optional<rules::HintAnswer> answer = session.hint_from_here();
      if (answer) result.hintFromHere = std::string(rules::hint_text(*answer));
      return answer.has_value();
    }
    case TokenKind::Reset:
      session.reset();
      return true;
    case TokenKind::Wait:
      session.wait(move.seconds);
      return true;
  }
  return true;
}

// Before token `index`: frames until the frame it was made in, when a replay gives one (counted from
// `ready`, the frame the level took its first swipe); then the frame it begins in is noted.
template <class Session>
void begin_token(Session& session, const SimOptions& options, std::size_t index, std::uint64_t ready, LevelRun& run) {
  if (index < options.token_frames.size())
    while (session.frame() < ready + static_cast<std::uint64_t>(options.token_frames[index])) session.run_frames(1);
  run.tokenFrames.push_back(static_cast<std::int64_t>(session.frame() - ready));
}

// The board mode's replay step of the move token just played, stamped with the frame it began in:
// every move asked for, taken or refused (the frames a refused one ran play again).
void note_move(const MoveToken& token, LevelRun& run) {
  if (token.kind == TokenKind::Wait || token.kind == TokenKind::HintHere) return;
  const ReplayStep step = token.kind == TokenKind::Undo    ? ReplayStep::Undo
                          : token.kind == TokenKind::Redo  ? ReplayStep::Redo
                          : token.kind == TokenKind::Reset ? ReplayStep::Reset
                                                           : ReplayStep::Swipe;
  run.replayMoves.push_back({step, token.dir, run.tokenFrames.back()});
}

// The scene mode's replay steps of the token just played: what the board took, from its journal's
// entry `seen` on (which then follows the journal), stamped with the frame the token began in. A
// restart asked for through a button or a hint is in the journal as a swipe or an undo is.
void note_journal(const TileManager* board, std::size_t& seen, LevelRun& run) {
  if (!board) return;
  const std::vector<ReplayMove>& journal = board->Journal();
  for (; seen < journal.size(); ++seen)
    run.replayMoves.push_back({journal[seen].step, journal[seen].dir, run.tokenFrames.back()});
}

std::size_t journal_size(const TileManager* board) {
  return board ? board->Journal().size() : 0;
}

bool level_won(const GameAA& aa) {
  return aa.theyMet && !aa.isGameOver;
}

// How the level stands, for the run's replay.
void note_level(LevelRun& run, const GameAA& aa) {
  run.moves = aa.moves;
  run.won = level_won(aa);
  run.lost = aa.isGameOver;
}

// Makes the save folder if it is missing. Returns an error line, or empty.
std::string prepare_save_dir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::exists(dir, ec)) {
    if (!std::filesystem::is_directory(dir, ec))
      return fmt::format("--save-dir {}: not a folder", platform::log_quoted(dir.string()));
    return {};
  }
  // A folder made here holds a save: its owner's alone, as the game's data folder is.
  if (!platform::create_owner_only_folder(dir, ec))
    return fmt::format("--save-dir {}: cannot create it: {}", platform::log_quoted(dir.string()), ec.message());
  return {};
}

// A save folder of its own for a run without --save-dir, removed when the run ends, so a run
// never touches a player's progress unless asked to.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zadarevu-sim-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::string_view scene_action_name(const SceneToken& token) {
  switch (token.action) {
    case SceneAction::Move:
      return token_kind_name(token.move.kind);
    case SceneAction::Click:
      return "click";
    case SceneAction::Back:
      return "back";
    case SceneAction::Focus:
      return "focus";
    case SceneAction::Tap:
      return "tap";
    case SceneAction::WaitScene:
      return "wait-scene";
    case SceneAction::Key:
      return "key";
    case SceneAction::Pad:
      return "pad";
  }
  return "?";
}

// Fills the board part of the outcome, shared by both modes.
void fill_board(SimResult& result, const GameAA& aa, platform::Vec3 zada, platform::Vec3 revu,
                std::vector<std::string> sounds) {
  result.moves = aa.moves;
  result.theyMet = aa.theyMet;
  result.showWin = aa.showWin;
  result.isGameOver = aa.isGameOver;
  result.liftOnOff = aa.liftOnOff;
  result.zada = zada;
  result.revu = revu;
  result.sounds = std::move(sounds);
}

// Lets game log lines reach stderr again however the run ends.
struct QuietStderr {
  QuietStderr() { platform::log::set_stderr(false); }
  ~QuietStderr() { platform::log::set_stderr(true); }
};

}  // namespace

SimResult play_level(Level level, const std::vector<MoveToken>& tokens, const SimOptions& options,
                     std::ostream* trace) {
  platform::LogCapture log;
  SessionOptions session_options;
  session_options.seed = options.seed;
  session_options.fps = static_cast<double>(options.fps);
  PlaySession session(std::move(level), session_options);
  FrameTrace tracer(session, log, trace);
  tracer.take_log();
  session.set_frame_observer([&tracer] { tracer.after_frame(); });

  tracer.event("start");
  const bool ready = session.start();
  tracer.event("ready", {{"value", ready}});

  SimResult result;
  const std::uint64_t ready_frame = session.frame();
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const MoveToken& token = tokens[i];
    begin_token(session, options, i, ready_frame, result.levelRun);
    tracer.event("token", {{"index", i}, {"token", token.text}, {"kind", token_kind_name(token.kind)}});
    const bool accepted = play_move(session, token, result);
    note_move(token, result.levelRun);
    result.swipes.push_back({token.text, accepted});
    tracer.event("settled", {{"index", i}, {"token", token.text}, {"accepted", accepted}});
  }

  // The win comes about 2 s after the meeting (the win routine); a fall sets the loss at once.
  session.run_until(
      [&session] {
        const GameAA& aa = session.state();
        return aa.showWin || (aa.isGameOver && session.settled());
      },
      kEndSeconds);
  tracer.event("end");
  note_level(result.levelRun, session.state());

  fill_board(result, session.state(), session.zada_position(), session.revu_position(), session.sounds());
  for (const TileState& tile : session.tiles())
    result.tiles.push_back({tile.id, std::string(enum_name(tile.type)), tile.pos});
  if (!trace)
    for (const std::string& problem : tracer.problems()) result.problems.push_back(problem);
  return result;
}

// Shared with the editor mode (SceneRun.h).

std::filesystem::path content_folder() {
  return std::filesystem::path(ZR_SOURCE_DIR) / "content";
}

GameSessionOptions game_session_options(const SimOptions& options, const std::filesystem::path& saveFolder,
                                        bool online) {
  GameSessionOptions o;
  o.seed = options.seed;
  o.fps = static_cast<double>(options.fps);
  o.saveFolder = saveFolder;
  if (options.levels_dir) o.levelsFolder = *options.levels_dir;
  o.online = online;
  o.settingsFile = options.settings;
  o.screenWidth = options.width;
  o.screenHeight = options.height;
  return o;
}

// Plays one token of a scene or game script; whether it counted (a swipe moved, an undo took a
// move back, a button was pressed, the scene waited for came).
bool play_scene_token(GameSession& game, const SceneToken& token, SimResult& result) {
  LevelSession& session = game.play();
  switch (token.action) {
    case SceneAction::Move: {
      const bool accepted = play_move(session, token.move, result);
      // What a wait ran into (a scene change, a meeting) is followed as after any other token.
      if (token.move.kind == TokenKind::Wait) session.follow();
      return accepted;
    }
    case SceneAction::Click:
      return session.click(token.button);
    case SceneAction::Back:
      session.back();
      return true;
    case SceneAction::Focus:
      session.focus(token.focus);
      return true;
    case SceneAction::Tap:
      session.tap();
      return true;
    case SceneAction::Key:
      return session.keys(token.keys);
    case SceneAction::Pad:
      return session.pad(token.button);
    case SceneAction::WaitScene:
      return game.wait_for_scene(token.scene);
  }
  return true;
}

void play_scene_tokens(GameSession& game, const std::vector<SceneToken>& tokens, const SimOptions& options,
                       FrameTrace& tracer, SimResult& result) {
  LevelSession& session = game.play();
  // The level the run starts on, while its board stands.
  const TileManager* board = session.board();
  const platform::ObjRef first_board = board ? board->object().ref() : platform::ObjRef{};
  const auto on_first_level = [&] {
    const TileManager* now = session.board();
    return first_board.get() && now && &now->object() == first_board.get();
  };
  const std::uint64_t ready_frame = session.frame();
  std::size_t journaled = journal_size(board);
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const SceneToken& token = tokens[i];
    // The level's run ends at its win, as the win panel's replay does: what the board takes after
    // it (the shortest solution watched) is not the player's play.
    const bool on_level = on_first_level() && !level_won(session.state());
    if (on_level) begin_token(session, options, i, ready_frame, result.levelRun);
    tracer.event("token", {{"index", i}, {"token", token.text}, {"kind", scene_action_name(token)}});
    const bool accepted = play_scene_token(game, token, result);
    result.swipes.push_back({token.text, accepted});
    if (on_level && on_first_level()) {
      note_journal(session.board(), journaled, result.levelRun);
      note_level(result.levelRun, session.state());
    }
    tracer.event("settled", {{"index", i}, {"token", token.text}, {"accepted", accepted}});
  }
  tracer.event("end");
}

// The board, the scene and the game state the scenes keep, as the session stands.
void fill_scene(SimResult& result, LevelSession& session) {
  const GameAA& aa = session.state();
  fill_board(result, aa, session.zada_position(), session.revu_position(), session.sounds());
  if (const TileManager* board = session.board())
    for (const TileManager::BuiltTile& built : board->builtTiles)
      if (const platform::GameObject* tile = built.tile.get())
        result.tiles.push_back({built.tileID, std::string(enum_name(built.type)), tile->position()});
  SceneOut scene;
  scene.scene = session.scene();
  scene.currentLevelID = aa.currentLevelID;
  scene.panels = session.shown_panels();
  scene.labels = session.labels();
  scene.winStars = session.shown_stars();
  for (const LevelProps& p : aa.levelProps)
    scene.levelProps.push_back(
        {p.id, p.stars, p.bestMoves, p.lastMoves, p.bestTime, p.lastTime, p.levelUnlock, p.levelComplete});
  scene.totalMedals = aa.totalMedals;
  scene.totalStars = aa.totalStars;
  scene.availableHints = aa.availableHints;
  scene.isPaused = aa.isPaused;
  scene.timeScale = session.time_scale();
  scene.isHintMode = aa.isHintMode;
  scene.currentHintID = aa.currentHintID;
  scene.isDialogOn = aa.isDialogOn;
  if (const auto hand = ReadHand(session.world())) {
    scene.handShown = hand->shown;
    scene.handDirection = std::string(enum_name(hand->direction));
  }
  scene.dialogLines = ShownStoryLines(session.world());
  if (const LevelsManager* c = session.controller()) scene.levelSelectBlock = LevelSelectBlock(*c);
  scene.language = aa.language;
  scene.sfxOnOff = aa.sfxOnOff;
  scene.dialogsOnOff = aa.dialogsOnOff;
  scene.shadowOnOff = aa.shadowOnOff;
  scene.focus = session.focused();
  scene.layout = ReadLayout(session.world());
  result.scene = std::move(scene);
}

// What the online part did; nothing when the session has none.
static void fill_online(SimResult& result, const GameSession& game) {
  if (!game.has_online()) return;
  OnlineOut online;
  online.achievements = game.unlocked_achievements();
  for (const LeaderboardScore& s : game.leaderboard_scores()) online.leaderboards.emplace_back(s.id, s.best);
  for (const PostedNotification& n : game.notifications()) online.notifications.emplace_back(n.title, n.text);
  for (const CloudRequest& r : game.cloud_requests()) online.cloud.push_back({r.method, r.path, r.status});
  result.online = std::move(online);
}

TracedGame::TracedGame(GameSessionOptions options, std::ostream* out)
    : game(std::move(options)), tracer(trace_source(game.play()), log, out) {
  tracer.take_log();
  game.play().set_frame_observer([this] { tracer.after_frame(); });
}

void finish(SimResult& result, GameSession& game, const FrameTrace& tracer, std::ostream* trace) {
  fill_scene(result, game.play());
  fill_online(result, game);
  if (!trace)
    for (const std::string& problem : tracer.problems()) result.problems.push_back(problem);
}

SimResult play_scene(std::vector<Level> levels, const std::vector<SceneToken>& tokens, const SimOptions& options,
                     const std::filesystem::path& saveFolder, std::ostream* trace) {
  // The online part is there when settings are given: without, the scenes' services stay idle.
  TracedGame run(game_session_options(options, saveFolder, options.settings.has_value()), trace);
  GameSession& game = run.game;
  FrameTrace& tracer = run.tracer;
  LevelSession& session = game.play();

  // The catalogue's story lines, as the intro's set-up puts them in (a folder of one's own plays
  // its files' own lines).
  if (!options.levels_dir) {
    if (StoryFileResult story = read_story_file(content_folder() / "story" / "dialogs.json")) {
      for (Level& level : levels)
        if (const std::vector<dlg>* lines = story_lines(level, *story.story)) level.dialogs = *lines;
    } else {
      platform::log::error("sim: {}; the levels play without story lines", story.error);
    }
  }
  // The save the scene starts from.
  if (DataManager::Load() != platform::EntryLoad::Loaded) {
    GameManager::AA(fresh_game_state(std::move(levels), session.engine().device()));
    GameSetup::MarkDataVersion(session.store());
  } else {
    GameManager::AA().levels = std::move(levels);
  }
  GameAA& prepared = GameManager::AA();
  prepared.currentLevelID = options.level;
  unlock_through(prepared, options.level);
  if (options.hints) prepared.availableHints = *options.hints;
  DataManager::Save();
  apply_saved_language(session.engine().text(), prepared);

  tracer.event("start");
  const bool ready = session.enter(current_level_scene(GameManager::AA()));
  tracer.event("ready", {{"value", ready}});

  SimResult result;
  note_level(result.levelRun, session.state());
  play_scene_tokens(game, tokens, options, tracer, result);
  finish(result, game, tracer, trace);
  return result;
}

SimResult play_game(const std::vector<SceneToken>& tokens, const SimOptions& options,
                    const std::filesystem::path& saveFolder, std::ostream* trace) {
  TracedGame run(game_session_options(options, saveFolder, true), trace);
  GameSession& game = run.game;
  FrameTrace& tracer = run.tracer;

  tracer.event("start");
  const bool ready = game.start();
  tracer.event("ready", {{"value", ready}});

  SimResult result;
  play_scene_tokens(game, tokens, options, tracer, result);
  finish(result, game, tracer, trace);
  return result;
}

namespace {

// The save folder of a scene or game run: --save-dir (made when missing), or a scratch folder kept
// in `scratch` for the run. Empty, with the error line written and `status` set, when neither works.
std::filesystem::path run_save_folder(const SimOptions& options, std::optional<ScratchFolder>& scratch,
                                      std::ostream& err, int& status) {
  if (options.save_dir) {
    if (const std::string why = prepare_save_dir(*options.save_dir); !why.empty()) {
      err << kProgram << ": " << why << '\n';
      status = kExitBadInput;
      return {};
    }
    return *options.save_dir;
  }
  scratch.emplace();
  if (scratch->path().empty()) {
    err << kProgram << ": internal error: cannot make a scratch save folder\n";
    status = kExitInternal;
  }
  return scratch->path();
}

// Whether --settings names a settings file the game can use; otherwise its first error line.
std::string settings_problem(const SimOptions& options) {
  if (!options.settings) return {};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*options.settings, ec))
    return fmt::format("--settings {}: no such file", platform::log_quoted(options.settings->string()));
  QuietStderr quiet;  // the reason comes back as the one line
  platform::LogCapture log;
  platform::Settings settings(OnlineHost::setting_definitions());
  settings.load(*options.settings);
  for (const platform::LogLine& line : log.lines())
    if (line.level == platform::LogLevel::Error) return "--settings: " + line.text;
  return {};
}

// What comes after a run's JSON: the run written as a replay, the replay checked against how the run
// ended. The status of the run.
int after_run(const SimOptions& options, const ReplayPlan* plan, const Level& level, const SimResult& result,
              std::ostream& err) {
  if (options.save_replay) {
    if (const std::string why = save_run_replay(options, level, result); !why.empty()) {
      err << kProgram << ": --save-replay: " << why << '\n';
      return kExitInternal;
    }
  }
  if (plan) {
    if (const std::string why = replay_difference(*plan, result); !why.empty()) {
      err << kProgram << ": " << why << '\n';
      return kExitReplayDiffers;
    }
  }
  return kExitPlayed;
}

void print_result(const SimResult& result, std::ostream& out, std::ostream& err) {
  for (const std::string& problem : result.problems) err << kProgram << ": " << problem << '\n';
  out << to_json(result).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

}  // namespace

int print_run(const SimOptions& options, std::ostream& out, std::ostream& err,
              const std::function<SimResult(const std::filesystem::path& save)>& play,
              const std::function<int(const SimResult&)>& after) {
  if (const std::string why = settings_problem(options); !why.empty()) {
    err << kProgram << ": " << why << '\n';
    return kExitBadInput;
  }
  std::optional<ScratchFolder> scratch;
  int status = kExitPlayed;
  const std::filesystem::path save = run_save_folder(options, scratch, err, status);
  if (status != kExitPlayed) return status;
  SimResult result;
  {
    QuietStderr quiet;
    if (options.save_dir) platform::log::open_file(*options.save_dir / kLogFile);
    result = play(save);
  }
  print_result(result, out, err);
  return after ? after(result) : kExitPlayed;
}

namespace {

// The scene mode of run_simulator, after the command line was read.
int run_scene_mode(SimOptions options, const ReplayPlan* plan, std::ostream& out, std::ostream& err) {
  SceneScript script;
  if (plan) {
    for (const MoveToken& move : plan->tokens)
      script.tokens.push_back({move.text, SceneAction::Move, move, {}, {}, {}});
  } else {
    script = parse_scene_moves(options.moves);
  }
  if (!script.ok()) {
    err << kProgram << ": --moves: " << script.error << '\n';
    return kExitBadInput;
  }
  const std::filesystem::path folder = options.levels_dir ? *options.levels_dir : content_folder() / "levels";
  LevelCatalogue catalogue = read_level_catalogue(folder);
  if (!catalogue) {
    err << kProgram << ": " << catalogue.error << '\n';
    return kExitBadInput;
  }
  if (plan) {
    if (const std::string why = find_replay_entry(*plan, options, catalogue.levels, options.level); !why.empty()) {
      err << kProgram << ": " << why << '\n';
      return kExitBadInput;
    }
  }
  if (options.level >= static_cast<int>(catalogue.levels.size())) {
    err << kProgram << ": --level " << options.level << ": the catalogue in " << folder.string() << " has "
        << catalogue.levels.size() << " levels (0 to " << catalogue.levels.size() - 1 << ")\n";
    return kExitBadInput;
  }
  const Level level = catalogue.levels[static_cast<std::size_t>(options.level)];
  return print_run(
      options, out, err,
      [&](const std::filesystem::path& save) {
        return play_scene(std::move(catalogue.levels), script.tokens, options, save, options.trace ? &err : nullptr);
      },
      [&](const SimResult& result) { return after_run(options, plan, level, result, err); });
}

// The game mode of run_simulator, after the command line was read.
int run_game_mode(const SimOptions& options, std::ostream& out, std::ostream& err) {
  const SceneScript script = parse_game_moves(options.moves);
  if (!script.ok()) {
    err << kProgram << ": --moves: " << script.error << '\n';
    return kExitBadInput;
  }
  // The intro authors the catalogue itself; a folder it could not read is refused here, in one line.
  if (options.levels_dir) {
    if (const LevelCatalogue catalogue = read_level_catalogue(*options.levels_dir); !catalogue) {
      err << kProgram << ": " << catalogue.error << '\n';
      return kExitBadInput;
    }
  }
  return print_run(options, out, err, [&](const std::filesystem::path& save) {
    return play_game(script.tokens, options, save, options.trace ? &err : nullptr);
  });
}

}  // namespace

int run_simulator(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
  try {
    const CommandLine line = parse_command_line(args);
    if (!line.options) {
      (line.exit_code == 0 ? out : err) << line.text << (line.text.ends_with('\n') ? "" : "\n");
      return line.exit_code;
    }
    SimOptions options = *line.options;
    std::optional<ReplayPlan> plan;
    if (options.replay) {
      if (const std::string why = load_replay(options, plan.emplace()); !why.empty()) {
        err << kProgram << ": --replay: " << why << '\n';
        return kExitBadInput;
      }
    }
    const ReplayPlan* replay = plan ? &*plan : nullptr;
    if (options.editor) return run_editor_mode(options, out, err);
    if (options.scene) return run_scene_mode(options, replay, out, err);
    if (options.game) return run_game_mode(options, out, err);
    MoveScript script;
    if (replay) {
      script.tokens = replay->tokens;
    } else {
      script = parse_moves(options.moves);
    }
    if (!script.ok()) {
      err << kProgram << ": --moves: " << script.error << '\n';
      return kExitBadInput;
    }
    if (options.save_dir) {
      if (const std::string why = prepare_save_dir(*options.save_dir); !why.empty()) {
        err << kProgram << ": " << why << '\n';
        return kExitBadInput;
      }
    }
    Level level;
    if (replay) {
      if (const std::string why = find_replay_level(*replay, options, content_folder() / "levels", level);
          !why.empty()) {
        err << kProgram << ": " << why << '\n';
        return kExitBadInput;
      }
    } else {
      LevelFileResult read = read_level_file(options.level_file);
      if (!read) {
        err << kProgram << ": " << read.error << '\n';
        return kExitBadInput;
      }
      level = std::move(*read.level);
    }

    SimResult result;
    {
      QuietStderr quiet;
      if (options.save_dir) platform::log::open_file(*options.save_dir / kLogFile);
      result = play_level(level, script.tokens, options, options.trace ? &err : nullptr);
    }
    print_result(result, out, err);
    return after_run(options, replay, level, result, err);
  } catch (const std::exception& e) {
    err << kProgram << ": internal error: " << e.what() << '\n';
  } catch (...) {
    err << kProgram << ": internal error\n";
  }
  return kExitInternal;
}

}  // namespace game::sim
