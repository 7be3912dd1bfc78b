// Reading the game's command line with CLI11.
#include "app/window/GameCommandLine.h"

#include "app/sim/MoveScript.h"
#include "app/sim/ReplayRun.h"
#include "game/editor/PlayerLevels.h"
#include "game/startup/StartupScenes.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/text/Localization.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>

namespace game::window {

namespace {
constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
constexpr double kMaxShotSeconds = 600.0;

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

std::vector<std::filesystem::path> json_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}
// Reads the replay of --replay into `g` with its seed, and finds the level it names by its hash:
// the one --level-file (refused when its hash differs), or a file of content/levels, which then is
// the one level file played. An error line, or empty.
std::string read_replay_option(const std::string& file, std::vector<std::string>& level_files,
                               const std::filesystem::path& content, GameOptions& g) {
  if (level_files.size() > 1) return "a replay plays on one level; give at most one --level-file";
  sim::SimOptions options;
  options.replay = std::filesystem::path(file);
  if (!level_files.empty()) options.level_file = level_files.front();
  sim::ReplayPlan plan;
  if (std::string why = sim::load_replay(options, plan); !why.empty()) return why;
  Level level;
  std::filesystem::path found;
  if (std::string why = sim::find_replay_level(plan, options, content / "levels", level, &found); !why.empty())
    return why;
  level_files = {found.string()};
  g.seed = plan.replay.seed;
  g.replay = std::move(plan.replay);
  return {};
}

}  // namespace

std::optional<std::pair<int, int>> parse_size(std::string_view text) {
  const auto size = platform::parse_display_size(text, kMinSide, kMaxSide);
  if (!size) return std::nullopt;
  return std::make_pair(size->width, size->height);
}

CommandLine parse_command_line(int argc, const char* const* argv, const std::filesystem::path& content,
                               const std::filesystem::path& demo_levels) {
  CommandLine out;
  GameOptions& g = out.game;
  CLI::App app{"Zada & Revu: bring both characters onto the meeting tiles.", "zadarevu"};
  std::vector<std::string> level_files;
  std::string size;
  std::string moves;
  std::string screenshot;
  bool no_sound = false, no_shadows = false;
  app.add_option("--level-file", level_files, "level file(s) to play, in order (default: content/levels)");
  app.add_option("--moves", moves,
                 "play these moves (U R D L, Z undo, Y redo, H hint from here, reset, wait:S), then stop");
  app.add_option("--screenshot", screenshot, "write the last frame of a scripted run to this PNG file");
  app.add_option("--size", size, "window size in pixels, WIDTHxHEIGHT (default 1600x900)");
  app.add_flag("--fullscreen", g.window.fullscreen, "start in full screen (F11 toggles)");
  app.add_flag("--no-sound", no_sound, "play silently");
  app.add_flag("--no-shadows", no_shadows, "draw no shadows");
  app.add_option("--seed", g.seed, "seed of the random source");
  std::string save_dir;
  app.add_option("--save-dir", save_dir, "folder of the save and the log (default: the user's data folder)");
  app.add_flag("--headless-demo", out.headless_demo, "run the headless demo scene instead of the window");
  std::string language;
  app.add_option("--language", language,
                 "interface language, by its name in the text tables (\"Japanese\"); replaces the device's");
  std::string palette;
  app.add_option("--palette", palette,
                 "the board's colours for this run: default, deuteranopia, tritanopia or highContrast "
                 "(the settings' choice otherwise)");
  std::string scene;
  app.add_option("--scene", scene,
                 "with --screenshot: the whole game starts in this scene, Intro (default) or IntroVideo");
  std::optional<std::string> edit;
  app.add_option("--edit", edit, "start in the level editor, on this level file or on a new level")->expected(0, 1);
  std::string replay;
  app.add_option("--replay", replay,
                 "play this replay (*.zrr) back on the level whose hash it names, from --level-file F or "
                 "content/levels (keys 1 2 4: pace, Space: pause)");
  std::optional<int> replay_speed;
  app.add_option("--replay-speed", replay_speed, "with --replay: its pace at the start, 1, 2 or 4 (default 1)");
  std::string save_replay;
  app.add_option("--save-replay", save_replay, "with --moves: write the run as a replay (*.zrr) to this file");
  std::optional<double> shot_seconds;
  app.add_option("--shot-after", shot_seconds,
                 "with --screenshot: seconds the whole game plays before the picture (default 8: the first level)");
  app.set_version_flag("--version", std::string("zadarevu ") + ZR_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out.exit_code = app.exit(e);
    return out;
  } catch (const CLI::CallForVersion& e) {
    out.exit_code = app.exit(e);
    return out;
  } catch (const CLI::ParseError& e) {
    // One line, and the status every program of the game gives a bad argument.
    std::string what = e.what();
    std::replace(what.begin(), what.end(), '\n', ' ');
    platform::log::error("zadarevu: {}; exiting (zadarevu --help lists the options)", what);
    out.exit_code = kBadArgument;
    return out;
  }
  if (!moves.empty()) {
    // The script is checked before any window opens.
    if (const sim::MoveScript script = sim::parse_moves(moves); !script.ok()) {
      platform::log::error("zadarevu: --moves: {}; exiting", script.error);
      out.exit_code = kBadArgument;
      return out;
    }
  }
  if (!size.empty()) {
    const auto wh = parse_size(size);
    if (!wh) {
      platform::log::error("zadarevu: --size \"{}\" is not WIDTHxHEIGHT with sides of {} to {} pixels; exiting", size,
                           kMinSide, kMaxSide);
      out.exit_code = kBadArgument;
      return out;
    }
    g.window.width = wh->first;
    g.window.height = wh->second;
  }
  if (!language.empty()) {
    // The languages the game can show are the columns of its text tables.
    platform::Localization texts;
    texts.load_folder(content / "text");
    if (!texts.has_language(language)) {
      platform::log::error("zadarevu: --language \"{}\" is not one of the game's languages ({}); exiting", language,
                           joined(texts.languages()));
      out.exit_code = kBadArgument;
      return out;
    }
    g.language = language;
  }
  if (!palette.empty()) {
    g.palette = palette_from_name(palette);
    if (!g.palette) {
      std::vector<std::string> names;
      for (Palette p : kPalettes) names.emplace_back(palette_name(p));
      platform::log::error("zadarevu: --palette \"{}\" is not one of the game's palettes ({}); exiting", palette,
                           joined(names));
      out.exit_code = kBadArgument;
      return out;
    }
  }
  if (!scene.empty()) {
    const std::vector<std::string> known{std::string(kIntroScene), std::string(kIntroVideoScene)};
    if (std::find(known.begin(), known.end(), scene) == known.end()) {
      platform::log::error("zadarevu: --scene \"{}\" is not a scene the game can start in ({}); exiting", scene,
                           joined(known));
      out.exit_code = kBadArgument;
      return out;
    }
    g.first_scene = scene;
  }
  if (shot_seconds) {
    if (!std::isfinite(*shot_seconds) || *shot_seconds <= 0.0 || *shot_seconds > kMaxShotSeconds) {
      platform::log::error("zadarevu: --shot-after {} is not a number of seconds above 0 and up to {}; exiting",
                           *shot_seconds, kMaxShotSeconds);
      out.exit_code = kBadArgument;
      return out;
    }
    g.shot_seconds = *shot_seconds;
  }
  if (edit) {
    if (!level_files.empty() || !moves.empty()) {
      platform::log::error(
          "zadarevu: --edit starts the whole game in the editor; it takes no --level-file or --moves; "
          "exiting");
      out.exit_code = kBadArgument;
      return out;
    }
    // A level file from elsewhere is read before any window opens: one that does not read says why.
    if (!edit->empty()) {
      if (const editor::OpenedLevel opened = editor::open_level_file(*edit); !opened.document) {
        platform::log::error("zadarevu: --edit: {}; exiting", opened.error);
        out.exit_code = kBadArgument;
        return out;
      }
    }
    g.edit = std::filesystem::path(*edit);
  }
  if (!replay.empty()) {
    if (replay_speed && *replay_speed != 1 && *replay_speed != 2 && *replay_speed != 4) {
      platform::log::error("zadarevu: --replay-speed {} is not a pace of 1, 2 or 4; exiting", *replay_speed);
      out.exit_code = kBadArgument;
      return out;
    }
    if (replay_speed) g.replay_speed = static_cast<float>(*replay_speed);
    if (!moves.empty() || edit || !save_replay.empty() || app.count("--seed") > 0) {
      platform::log::error(
          "zadarevu: --replay holds its moves and seed: it takes no --moves, --seed, --edit or "
          "--save-replay; exiting");
      out.exit_code = kBadArgument;
      return out;
    }
    if (const std::string why = read_replay_option(replay, level_files, content, g); !why.empty()) {
      platform::log::error("zadarevu: --replay: {}; exiting", why);
      out.exit_code = kBadArgument;
      return out;
    }
  }
  if (replay_speed && replay.empty()) {
    platform::log::error("zadarevu: --replay-speed is the pace of a --replay; give --replay too; exiting");
    out.exit_code = kBadArgument;
    return out;
  }
  if (!save_replay.empty()) {
    if (moves.empty()) {
      platform::log::error("zadarevu: --save-replay writes the run of --moves; give --moves too; exiting");
      out.exit_code = kBadArgument;
      return out;
    }
    g.save_replay = std::filesystem::path(save_replay);
  }
  for (const std::string& f : level_files) g.levels.emplace_back(f);
  // No level named and no move script: the whole game over the catalogue, when there is one.
  g.full_game = (g.levels.empty() && moves.empty() && !json_files(content / "levels").empty()) || g.edit.has_value();
  if (g.levels.empty()) g.levels = json_files(content / "levels");
  if (g.levels.empty()) g.levels = json_files(demo_levels);
  // A picture of the story video needs no catalogue; playing on from it would (the intro's first
  // start makes it), so the start scene is for screenshots only.
  if (g.first_scene && g.edit) {
    platform::log::error("zadarevu: --scene and --edit exclude each other (--edit starts in the editor); exiting");
    out.exit_code = kBadArgument;
    return out;
  }
  if ((g.first_scene || shot_seconds) && (!g.full_game || screenshot.empty())) {
    platform::log::error(
        "zadarevu: --scene and --shot-after are for a --screenshot of the whole game, not with --level-file or "
        "--moves; "
        "exiting");
    out.exit_code = kBadArgument;
    return out;
  }
  if (!save_dir.empty()) g.save_dir = std::filesystem::path(save_dir);
  g.content = content;
  if (!moves.empty() || !screenshot.empty()) g.moves = moves;
  if (!screenshot.empty()) g.screenshot = std::filesystem::path(screenshot);
  g.sounds = content / "sounds";
  g.sound = !no_sound;
  g.shadows = !no_shadows;
  return out;
}

}  // namespace game::window
