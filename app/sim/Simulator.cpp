// The simulator's run: command line, level, moves, play, output.
#include "app/sim/Simulator.h"

#include "app/sim/FrameTrace.h"
#include "game/board/PlaySession.h"
#include "game/state/LevelFile.h"
#include "platform/device/Log.h"
#include "platform/device/LogText.h"

#include <exception>
#include <filesystem>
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
    case TokenKind::Reset:
      return "reset";
    case TokenKind::Wait:
      return "wait";
  }
  return "?";
}

// Makes the save folder if it is missing. Returns an error line, or empty.
std::string prepare_save_dir(const std::filesystem::path& dir) {
  std::error_code ec;
  if (std::filesystem::exists(dir, ec)) {
    if (!std::filesystem::is_directory(dir, ec))
      return fmt::format("--save-dir {}: not a folder", platform::log_quoted(dir.string()));
    return {};
  }
  if (!std::filesystem::create_directories(dir, ec) && ec)
    return fmt::format("--save-dir {}: cannot create it: {}", platform::log_quoted(dir.string()), ec.message());
  return {};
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
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const MoveToken& token = tokens[i];
    tracer.event("token", {{"index", i}, {"token", token.text}, {"kind", token_kind_name(token.kind)}});
    bool accepted = true;
    switch (token.kind) {
      case TokenKind::Swipe:
        accepted = session.swipe(token.dir);
        break;
      case TokenKind::Undo:
        accepted = session.undo();
        break;
      case TokenKind::Reset:
        session.reset();
        break;
      case TokenKind::Wait:
        session.wait(token.seconds);
        break;
    }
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

  const GameAA& aa = session.state();
  result.moves = aa.moves;
  result.theyMet = aa.theyMet;
  result.showWin = aa.showWin;
  result.isGameOver = aa.isGameOver;
  result.liftOnOff = aa.liftOnOff;
  result.zada = session.zada_position();
  result.revu = session.revu_position();
  for (const TileState& tile : session.tiles())
    result.tiles.push_back({tile.id, std::string(enum_name(tile.type)), tile.pos});
  result.sounds = session.sounds();
  if (!trace)
    for (const std::string& problem : tracer.problems()) result.problems.push_back(problem);
  return result;
}

int run_simulator(std::span<const char* const> args, std::ostream& out, std::ostream& err) {
  try {
    const CommandLine line = parse_command_line(args);
    if (!line.options) {
      (line.exit_code == 0 ? out : err) << line.text << (line.text.ends_with('\n') ? "" : "\n");
      return line.exit_code;
    }
    const SimOptions& options = *line.options;
    const MoveScript script = parse_moves(options.moves);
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
    LevelFileResult level = read_level_file(options.level_file);
    if (!level) {
      err << kProgram << ": " << level.error << '\n';
      return kExitBadInput;
    }

    SimResult result;
    {
      QuietStderr quiet;
      if (options.save_dir) platform::log::open_file(*options.save_dir / kLogFile);
      result = play_level(std::move(*level.level), script.tokens, options, options.trace ? &err : nullptr);
    }
    for (const std::string& problem : result.problems) err << kProgram << ": " << problem << '\n';
    out << to_json(result).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    return kExitPlayed;
  } catch (const std::exception& e) {
    err << kProgram << ": internal error: " << e.what() << '\n';
  } catch (...) {
    err << kProgram << ": internal error\n";
  }
  return kExitInternal;
}

}  // namespace game::sim
