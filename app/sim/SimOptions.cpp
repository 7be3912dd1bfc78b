// Reading the simulator's command line with CLI11.
#include "app/sim/SimOptions.h"

#include "platform/device/Device.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <sstream>

namespace game::sim {

// Turns the program's arguments into either options to run with or a text and an exit code. CLI11
// first checks each flag by itself and writes the values into `options` or into locals; the rules
// below then judge the flags together, mode by mode, and the first one broken ends the reading
// with a single line and exit code 2. The result gets its options only at the very end, so whether
// they are set tells the caller if there is a run to start.
CommandLine parse_command_line(std::span<const char* const> args) {
  CLI::App app{"Plays a Zada & Revu level headless and prints the outcome as JSON.", "zadarevu-sim"};
  SimOptions options;
  // CLI11 keeps references to these variables and fills them during app.parse, so they have to
  // live at least until then.
  std::string level_file;
  std::string save_dir;
  std::string levels_dir;
  std::string settings;
  // Lies outside the range --hints accepts and is copied only when the flag was given, so it does
  // not reach the run.
  int hints = -1;
  std::string size;
  app.add_option("--level-file", level_file, "the level to play (a level JSON file)");
  app.add_flag("--scene", options.scene, "play the real level scene with its controller and interface");
  app.add_flag("--game", options.game, "play the whole game from the intro, with its online services");
  app.add_flag("--editor", options.editor,
               "edit a level in the level editor (--level-file opens one), then play it with edit:play");
  // The option pointers are kept for their count(), which tells --level 0 from no --level at all;
  // the value is 0 in both cases. They belong to `app`.
  auto* level = app.add_option("--level", options.level, "scene mode: the catalogue entry to play (from 0)")
                    ->check(CLI::Range(0, std::numeric_limits<int>::max()));
  auto* levels =
      app.add_option("--levels-dir", levels_dir, "scene and game modes: the folder of level files (content/levels)");
  auto* settings_file =
      app.add_option("--settings", settings, "scene and game modes: the settings.json to read (the save folder's)");
  auto* stock =
      app.add_option("--hints", hints, "scene mode: the hint stock at the start")->check(CLI::Range(0, kMaxHints));
  auto* screen = app.add_option("--size", size, "scene mode: the screen in pixels, WIDTHxHEIGHT (1920x1080)");
  app.add_option(
      "--moves", options.moves,
      "tokens: U D L R (Up Down Left Right), Z (undo), reset, wait:S; in scene mode also click:NAME "
      "(a button field, or levels:N, levels:prev, levels:next), back, tap, focus:off; in game mode also "
      "wait-scene:NAME; in editor mode first edit:place:KIND:X:Z, edit:remove:X:Z, edit:rotate:X:Z, edit:raise:X:Z, "
      "edit:select:KIND, edit:tap:X:Z, edit:drag:X:Z:X2:Z2, edit:undo, edit:redo, edit:save:NAME, "
      "edit:draft:NAME, edit:play");
  app.add_option("--seed", options.seed, "seed of the random source");
  app.add_option("--fps", options.fps, "frames per second of the fixed step")->check(CLI::Range(kMinFps, kMaxFps));
  app.add_option("--save-dir", save_dir, "folder of the save (save.db)");
  app.add_flag("--trace", options.trace, "one JSON line per frame event on stderr");
  std::string replay;
  std::string save_replay;
  app.add_option(
      "--replay", replay,
      "board and scene modes: play this replay (*.zrr) on the level whose hash it names, instead of --moves");
  app.add_option("--save-replay", save_replay, "board and scene modes: write the run as a replay (*.zrr) to this file");

  CommandLine result;
  try {
    app.parse(static_cast<int>(args.size()), args.data());
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError in CLI11, so its handler has to stand before the general
    // one, or --help would end with exit code 2.
    result.text = app.help();
    return result;
  } catch (const CLI::ParseError& e) {
    result.exit_code = 2;
    std::string what = e.what();
    // CLI11 messages may span several lines, while a bad command line is reported in one.
    for (char& c : what)
      if (c == '\n' || c == '\r') c = ' ';
    result.text = "zadarevu-sim: bad command line: " + what;
    return result;
  }
  // Leaves result.options unset, which is what makes the caller print the text and stop.
  const auto refuse = [&result](std::string why) {
    result.exit_code = 2;
    result.text = "zadarevu-sim: bad command line: " + std::move(why);
    return result;
  };
  // Exclusive modes are settled first, so the chain of mode rules further down can treat them as
  // alternatives.
  if (options.scene && options.game) return refuse("--scene and --game exclude each other");
  if (options.editor) {
    if (options.scene || options.game) return refuse("--editor excludes --scene and --game");
    // --size and --level-file are not in this list because the editor mode takes both.
    for (const auto* other : {level, stock, levels, settings_file})
      if (other->count() > 0) return refuse(other->get_name() + " does not go with --editor");
    for (const char* other : {"--replay", "--save-replay"})
      if (app.count(other) > 0) return refuse(std::string(other) + " does not go with --editor");
  }
  if (!replay.empty()) {
    if (options.game) return refuse("--replay needs --scene or the board mode, not --game");
    // Goes by presence, not value: --fps 60 beside --replay is refused even though 60 is the
    // default.
    for (const char* held : {"--moves", "--seed", "--fps"})
      if (app.count(held) > 0)
        return refuse(std::string(held) + " and --replay exclude each other (the replay holds it)");
    // Has to be set before the mode rules below, which accept a replay in place of --level or
    // --level-file.
    options.replay = std::filesystem::path(replay);
  }
  if (!save_replay.empty()) {
    if (options.game) return refuse("--save-replay needs --scene or the board mode, not --game");
    options.save_replay = std::filesystem::path(save_replay);
  }
  if (options.scene) {
    if (!level_file.empty()) return refuse("--level-file and --scene exclude each other (--scene takes --level N)");
    // With a replay the entry can be left out, since find_replay_entry looks it up by hash.
    if (level->count() == 0 && !options.replay) return refuse("--scene needs --level N (or --replay)");
  } else if (options.game) {
    if (!level_file.empty()) return refuse("--level-file and --game exclude each other");
    for (const auto* scene_only : {level, stock, screen})
      if (scene_only->count() > 0) return refuse(scene_only->get_name() + " needs --scene");
  } else if (!options.editor) {
    // A replay is enough here as well: find_replay_level then searches the level folder for its
    // hash.
    if (level_file.empty() && !options.replay)
      return refuse("--level-file is required (or --replay, --scene with --level N, or --game)");
    for (const auto* scene_only : {level, stock, screen})
      if (scene_only->count() > 0) return refuse(scene_only->get_name() + " needs --scene");
    for (const auto* either : {levels, settings_file})
      if (either->count() > 0) return refuse(either->get_name() + " needs --scene or --game");
  }
  if (!size.empty()) {
    // Comes after the mode rules, so --size in a mode without a screen is reported as such and not
    // as a malformed size. "1280x720" gives width 1280 and height 720; without the flag the
    // defaults of SimOptions stay.
    const auto wh = platform::parse_display_size(size, kMinScreenSide, kMaxScreenSide);
    if (!wh)
      return refuse("--size \"" + size + "\" is not WIDTHxHEIGHT with sides of " + std::to_string(kMinScreenSide) +
                    " to " + std::to_string(kMaxScreenSide) + " pixels");
    options.width = wh->width;
    options.height = wh->height;
  }
  options.level_file = level_file;
  if (!save_dir.empty()) options.save_dir = std::filesystem::path(save_dir);
  if (!levels_dir.empty()) options.levels_dir = std::filesystem::path(levels_dir);
  if (!settings.empty()) options.settings = std::filesystem::path(settings);
  // Stays unset without the flag, so that play_scene keeps the hint stock of the save.
  if (stock->count() > 0) options.hints = hints;
  options.level_given = level->count() > 0;
  result.options = std::move(options);
  return result;
}

}  // namespace game::sim
