// Every term in every language laid out against the label that shows it: nothing may overflow its
// box, and every character must be in one of the game's fonts.
#include "game/editor/EditorScene.h"
#include "game/level/KeyHelpLine.h"
#include "game/level/LevelScene.h"
#include "game/level/LocalizedLabel.h"
#include "game/startup/StartupScenes.h"
#include "game/state/GameAA.h"
#include "platform/controls/Controls.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/text/Localization.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/texts/TextMeasure.h"
#include "tests/texts/TextTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace game {
namespace {

// Label boxes of the level scene's interface (canvas units of 1920 × 1080), by the kind of label.
constexpr LabelBox kHudCaption{240.0f, 56.0f, 32.0f};
constexpr LabelBox kLevelCaption{360.0f, 70.0f, 44.0f};
constexpr LabelBox kButtonCaption{340.0f, 80.0f, 36.0f};
constexpr LabelBox kWideButtonCaption{480.0f, 80.0f, 36.0f};
// The win panel's replay button, whose caption says whether the replay was saved.
constexpr LabelBox kWinRowCaption{440.0f, 96.0f, 36.0f};
constexpr LabelBox kPanelTitle{900.0f, 110.0f, 60.0f};
constexpr LabelBox kPanelMessage{900.0f, 200.0f, 40.0f};
constexpr LabelBox kHelpText{1100.0f, 150.0f, 38.0f};
// The text areas of the three speech bubbles.
constexpr LabelBox kBubbleSmall{520.0f, 120.0f, 30.0f};
constexpr LabelBox kBubbleMedium{640.0f, 140.0f, 30.0f};
constexpr LabelBox kBubbleBig{820.0f, 170.0f, 30.0f};

// The games service's screens and the video screen.
constexpr LabelBox kGamesRowTitle{556.0f, 34.0f, 29.0f};
constexpr LabelBox kGamesRowDetail{556.0f, 28.0f, 24.0f};
constexpr LabelBox kVideoTitle{1000.0f, 78.0f, 56.0f};
constexpr LabelBox kVideoLine{1000.0f, 51.0f, 34.0f};
constexpr LabelBox kVideoButton{260.0f, 90.0f, 34.0f};

// The editor's labels that show a term with what follows it (the tighter of the landscape and
// portrait boxes): the name field's hint, the scenery button, the proof's verdict and numbers, the
// status line and the "My levels" rows.
constexpr LabelBox kEditorNameField{490.0f, 70.0f, 36.0f};
constexpr LabelBox kEditorScenery{190.0f, 80.0f, 28.0f};
constexpr LabelBox kEditorVerdict{400.0f, 104.0f, 40.0f};
constexpr LabelBox kEditorProofLine{400.0f, 46.0f, 32.0f};
constexpr LabelBox kEditorStatus{760.0f, 84.0f, 28.0f};
constexpr LabelBox kEditorRowName{900.0f, 56.0f, 36.0f};
constexpr LabelBox kEditorRowDetail{900.0f, 46.0f, 28.0f};
constexpr LabelBox kKeyHelpLine{1860.0f, 34.0f, 22.0f};  // under the bottom bar's buttons

// The widest level number the caption shows after "Level".
constexpr std::string_view kWidestLevelNumber = " 100";

struct Placement {
  LabelBox box;
  std::string suffix;  // what the label shows after the term's text
};

std::map<std::string, Placement> interface_boxes() {
  std::map<std::string, Placement> boxes;
  for (const char* t : {"Moves", "Target", "Best", "Hints", "Stage"}) boxes[t] = {kHudCaption, ""};
  boxes["Level"] = {kLevelCaption, std::string(kWidestLevelNumber)};
  for (const char* t :
       {"Resume", "Restart", "Undo", "Next", "Levels", "Settings", "Music", "Dialogs", "Shadows", "Language", "Credits",
        "Close", "Try again", "OK", "Later", "Yes", "No", "Website", "Loading..."})
    boxes[t] = {kButtonCaption, ""};
  for (const char* t : {"Use a hint", "Rate the game", "Reset progress", "Privacy policy", "Achievements",
                        "Leaderboards", "final.watchStory"})
    boxes[t] = {kWideButtonCaption, ""};
  for (const char* t : {"ReplaySaved", "ReplayNotSaved"}) boxes[t] = {kWinRowCaption, ""};
  for (const char* t : {"Well done!", "New medal!", "Paused", "Oops! Someone fell.", "Need a hint?", "No hints left",
                        "The End", "Thanks for playing!"})
    boxes[t] = {kPanelTitle, ""};
  for (const char* t :
       {"Shadows are not supported on this device", "The game runs slowly. Shadows will be turned off.",
        "Do you like the game? Tell us!", "All progress will be lost. Are you sure?", "Watch a video for a hint"})
    boxes[t] = {kPanelMessage, ""};
  for (const char* t : {"tutorial.swipe", "tutorial.meet", "tutorial.push", "tutorial.fall", "tutorial.undo",
                        "tutorial.hint", "tutorial.lift", "tutorial.conveyor"})
    boxes[t] = {kHelpText, ""};
  for (const char* role :
       {"signedIn", "firstLevel", "firstMedal", "levels1", "hints1", "stars1", "levels2", "medals2", "stars2",
        "levels3", "hints2", "levels4", "medals3", "stars3", "levels5", "hints3", "medals4", "levels6", "medals5"})
    boxes[std::string("achievement.title.") + role] = {kGamesRowTitle, ""};
  for (const char* t : {"leaderboard.levels", "leaderboard.stars", "leaderboard.medals"})
    boxes[t] = {kGamesRowTitle, ""};
  // What an achievement asks, its number in place of "{}", and the player's rank line.
  for (const char* t :
       {"achievement.signIn", "achievement.firstLevel", "achievement.firstMedal", "achievement.everyLevel",
        "achievement.levels", "achievement.medals", "achievement.stars", "achievement.hints", "games.noScore"})
    boxes[t] = {kGamesRowDetail, ""};
  boxes["games.you"] = {kGamesRowDetail, "  100 000"};
  boxes["video.title"] = {kVideoTitle, ""};
  for (const char* t : {"video.story", "video.solution", "video.countdown"}) boxes[t] = {kVideoLine, ""};
  boxes["video.skip"] = {kVideoButton, ""};
  boxes["editor.name"] = {kEditorNameField, ""};
  boxes["editor.scenery"] = {kEditorScenery, " 15"};
  for (const char* t :
       {"editor.searching", "editor.solvable", "editor.unsolvable", "editor.unproven", "editor.notPlayable"})
    boxes[t] = {kEditorVerdict, ""};
  boxes["editor.optimum"] = {kEditorProofLine, " 30"};
  boxes["editor.liveStates"] = {kEditorProofLine, " 2000000"};
  boxes["editor.deadEnds"] = {kEditorProofLine, " 100 %"};
  boxes["editor.saved"] = {kEditorStatus, " levels/drafts/My level.json"};
  boxes["editor.won"] = {kEditorStatus, " 30 \u2605\u2605\u2606"};
  for (const char* t : {"editor.notWon", "editor.nothingToUndo", "editor.nothingToRedo", "editor.noFolder"})
    boxes[t] = {kEditorStatus, ""};
  boxes["editor.draft"] = {kEditorRowName, ""};
  // A word of the key help line once keys are rebound; the whole line has a test of its own.
  boxes[std::string(KeyHelpLine::kMoveTerm)] = {kKeyHelpLine, ""};
  boxes["editor.best"] = {kEditorRowDetail, " 40 \u2605\u2605\u2605"};
  for (const auto& [index, lines] : test::game_story()) {
    for (const dlg& line : lines) {
      const LabelBox& bubble = line.dialogType == DialogType::Big      ? kBubbleBig
                               : line.dialogType == DialogType::Medium ? kBubbleMedium
                                                                       : kBubbleSmall;
      boxes[*line.text] = {bubble, ""};
    }
  }
  return boxes;
}

// The startup scenes' labels as built: their boxes and font sizes, by the term they show.
std::map<std::string, Placement> startup_boxes(platform::Engine& engine) {
  std::map<std::string, Placement> boxes;
  StartupContent content;
  build_video_scene(engine.world(), content);
  // The panel is hidden, and find() sees active objects only: walk the scene instead.
  const std::pair<const char*, std::string_view> labels[] = {
      {"Title", kStoryTitleTerm}, {"Story", kStoryTextTerm}, {"Tap", kTapTerm}};
  for (platform::GameObject* root : engine.world().roots()) {
    std::vector<platform::GameObject*> stack{root};
    while (!stack.empty()) {
      platform::GameObject* o = stack.back();
      stack.pop_back();
      for (platform::GameObject* child : o->children()) stack.push_back(child);
      for (const auto& [name, term] : labels) {
        if (o->name() != name) continue;
        const auto* rect = o->get_component<platform::RectTransform>();
        const auto* text = o->get_component<platform::Text>();
        if (rect && text) boxes[std::string(term)] = {{rect->size_delta().x, rect->size_delta().y, text->size}, ""};
      }
    }
  }
  return boxes;
}

// The level scenes' and the closing scene's labels by term, as their builders make them on a
// landscape and on a portrait screen: every LocalizedLabel with its box and font size (a term
// shown in several labels has one entry for each).
std::multimap<std::string, Placement> level_scene_boxes(platform::Engine& engine) {
  std::multimap<std::string, Placement> boxes;
  GameAA& aa = GameManager::AA();
  aa = GameAA{};
  aa.levels.resize(1);
  aa.levels[0].name = "Level1-0";
  aa.levelProps.resize(1);
  const auto survey = [&] {
    std::vector<platform::GameObject*> stack = engine.world().roots();
    while (!stack.empty()) {
      platform::GameObject* o = stack.back();
      stack.pop_back();
      for (platform::GameObject* child : o->children()) stack.push_back(child);
      const auto* localized = o->get_component<LocalizedLabel>();
      const auto* rect = o->get_component<platform::RectTransform>();
      const auto* text = o->get_component<platform::Text>();
      if (!localized || !rect || !text) continue;
      boxes.emplace(localized->term, Placement{{rect->size_delta().x, rect->size_delta().y, text->size}, ""});
    }
  };
  // Landscape and portrait screens lay the scenes out differently: the tighter box counts.
  for (const auto& [width, height] : {std::pair{1920, 1080}, std::pair{1080, 1920}}) {
    engine.set_screen_size(width, height);
    build_level_scene(engine.world(), stage_style("Level1"));
    survey();
    engine.world().clear();
    build_final_scene(engine.world());
    survey();
    engine.world().clear();
    editor::build_editor_scene(engine.world());
    survey();
    engine.world().clear();
  }
  engine.set_screen_size(1920, 1080);
  GameManager::AA(GameAA{});
  return boxes;
}

TEST(LabelFit, EveryTermFitsItsLabelInEveryLanguage) {
  platform::log::set_stderr(false);
  test::TextMeasure measure;
  ASSERT_TRUE(measure.ready()) << measure.problem() << " (install fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk)";
  platform::Engine engine;
  platform::Localization& texts = engine.text();
  texts.load_folder(test::content_folder() / "text");

  const std::map<std::string, Placement> table = interface_boxes();
  std::multimap<std::string, Placement> boxes;
  const std::map<std::string, Placement> startup = startup_boxes(engine);
  EXPECT_EQ(startup.size(), 3u);
  // The scenes' own labels replace the table's boxes for the terms they show.
  const std::multimap<std::string, Placement> scenes = level_scene_boxes(engine);
  for (const auto& [term, place] : scenes) {
    if (!texts.lookup(term, "English"))
      ADD_FAILURE() << "the level scenes show term \"" << term << "\", which no table has";
    const auto listed = table.find(term);
    boxes.emplace(term, Placement{place.box, listed != table.end() ? listed->second.suffix : ""});
  }
  for (const auto* from : {&table, &startup})
    for (const auto& [term, place] : *from)
      if (!boxes.count(term)) boxes.emplace(term, place);
  std::set<std::string> terms;
  for (const auto& entry : boxes) terms.insert(entry.first);
  ASSERT_EQ(terms.size(), texts.term_count()) << "a term without a label box, or a box for a term no table has";

  int checked = 0;
  for (std::string_view language : test::kLanguages) {
    texts.set_language(language);
    for (const auto& [term, place] : boxes) {
      ASSERT_TRUE(texts.lookup(term, "English")) << "label box for unknown term " << term;
      // What the label shows: the translation, in visual order for Arabic, with any suffix.
      const std::string shown = texts.translate(term) + place.suffix;
      const test::TextExtent e = measure.measure(shown, place.box.fontSize, place.box.width);
      ++checked;
      for (char32_t c : e.missing)
        ADD_FAILURE() << term << " (" << language << "): no font has U+"
                      << fmt::format("{:04X}", static_cast<unsigned>(c));
      EXPECT_LE(e.width, place.box.width)
          << term << " (" << language << ") is " << e.width << " wide in a " << place.box.width << " label: " << shown;
      EXPECT_LE(e.height, place.box.height) << term << " (" << language << ") takes " << e.lines << " lines ("
                                            << e.height << ") in a " << place.box.height << " label: " << shown;
    }
  }
  EXPECT_EQ(checked, static_cast<int>(boxes.size() * test::kLanguages.size()));
  engine.world().clear();
  platform::log::set_stderr(true);
}

TEST(LabelFit, TheKeyHelpLineOfReboundKeysFitsInEveryLanguage) {
  platform::log::set_stderr(false);
  test::TextMeasure measure;
  ASSERT_TRUE(measure.ready()) << measure.problem();
  platform::Engine engine;
  platform::Localization& texts = engine.text();
  texts.load_folder(test::content_folder() / "text");
  // Long key names in every place the line names one.
  platform::Controls controls;
  const std::pair<platform::Action, const char*> rebound[] = {
      {platform::Action::MoveLeft, "Keypad 7"},    {platform::Action::MoveUp, "Keypad 9"},
      {platform::Action::MoveDown, "Keypad 1"},    {platform::Action::MoveRight, "Keypad 3"},
      {platform::Action::Undo, "Application"},     {platform::Action::Redo, "Right Shift"},
      {platform::Action::Restart, "Keypad Enter"}, {platform::Action::Hint, "Left Ctrl"},
      {platform::Action::Next, "PageDown"},        {platform::Action::Back, "Right Alt"}};
  for (const auto& [action, key] : rebound) ASSERT_TRUE(controls.bind_key(action, key).bound()) << key;
  for (std::string_view language : test::kLanguages) {
    texts.set_language(language);
    const std::string line = KeyHelpLine::line_of(controls, &texts);
    const test::TextExtent e = measure.measure(line, kKeyHelpLine.fontSize, kKeyHelpLine.width);
    EXPECT_TRUE(e.missing.empty()) << language;
    EXPECT_LE(e.width, kKeyHelpLine.width) << language << ": " << line;
    EXPECT_LE(e.height, kKeyHelpLine.height) << language << " takes " << e.lines << " lines: " << line;
  }
  platform::log::set_stderr(true);
}

}  // namespace
}  // namespace game
