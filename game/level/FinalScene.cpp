// The closing scene "Final" and its controller (see FinalManager.h and LevelScene.h).
#include "game/audio/AudioManager.h"
#include "game/level/FinalManager.h"
#include "game/level/LevelIcons.h"
#include "game/level/LevelLayout.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelsManager.h"
#include "game/level/UiKit.h"
#include "game/services/GPSManager.h"
#include "game/startup/StartupScenes.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RightToLeftMirror.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"

#include <string>

namespace game {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

namespace {
// Builds the closing scene's objects and runs its controller. build_final_scene creates the
// manager first, then sound, view and the card, and stores references to the labels and buttons in
// the manager's fields as it makes them. Start fills in the totals and wires the buttons through
// those fields, so they must be set before it runs. The ways out share the leaving_ flag, so the
// first one that succeeds blocks the others, and a request for the last level's controller travels
// as the name of an object that survives the scene change.
const platform::Colour kFinalSky{0.16f, 0.20f, 0.34f, 1.0f};
const Vec2 kFinalButtonSize{540.0f, 140.0f};
const Vec2 kFinalSolutionButtonSize{760.0f, 100.0f};
constexpr float kPortraitTotalsRise = 90.0f;  // the totals sit higher on the taller portrait card
constexpr std::string_view kWatchStoryTerm = "final.watchStory";
}  // namespace

// Sums the stars afresh from the level records, giving 0 when there are none; the medals, by
// contrast, are read as a ready total in Start.
int FinalManager::TotalStars(const GameAA& aa) {
  int total = 0;
  for (const LevelProps& props : aa.levelProps) total += props.stars;
  return total;
}

void FinalManager::Awake() {
  DataManager::Load();
}

void FinalManager::Start() {
  const GameAA& aa = GameManager::AA();
  // A label that was never set or is gone is skipped, so the controller also works without its
  // card.
  if (platform::Text* stars = totalStars.get()) stars->set_text(std::to_string(TotalStars(aa)));
  if (platform::Text* medals = totalMedals.get()) medals->set_text(std::to_string(aa.totalMedals));
  // The listeners hold this reference instead of a bare pointer, so a press that comes after the
  // component is gone finds null and does nothing.
  const platform::Ref<FinalManager> self = ref_as(this);
  if (platform::Button* b = back.get())
    b->add_listener([self] {
      if (FinalManager* f = self.get()) f->BackToLevels();
    });
  if (platform::Button* b = watchStory.get())
    b->add_listener([self] {
      if (FinalManager* f = self.get()) f->WatchStory();
    });
  if (platform::Button* b = watchSolution.get())
    b->add_listener([self] {
      if (FinalManager* f = self.get()) f->WatchSolution();
    });
  // Set last, so a caller that sees IsStarted() knows the totals and listeners have been dealt
  // with.
  started_ = true;
}

void FinalManager::Update() {
  // Pressing back again while the scene change is pending does no harm, because leaving_ turns the
  // repeat away.
  if (const auto* input = world().find_service<platform::Input>(); input && input->back_pressed()) BackToLevels();
}

void FinalManager::BackToLevels() {
  LeaveForLastLevel(LevelsManager::kOpenLevelSelectRequest);
}

void FinalManager::WatchSolution() {
  LeaveForLastLevel(LevelsManager::kWatchSolutionRequest);
}

void FinalManager::LeaveForLastLevel(std::string_view request) {
  // A second press must not create another request object or load a scene twice.
  if (leaving_) return;
  const GameAA& aa = GameManager::AA();
  // Checked before levels.back() below, which needs at least one entry.
  if (aa.levels.empty()) {
    platform::log::error("final scene: the catalogue is empty; there is no level scene to go back to");
    return;
  }
  auto* scenes = world().find_service<platform::Scenes>();
  const std::string scene(scene_of(aa.levels.back().name));
  if (!scenes || !scenes->has_scene(scene)) {
    platform::log::error("final scene: the last level's scene \"{}\" does not exist; staying here", scene);
    return;
  }
  // Raised only after the checks have passed, so a failed attempt leaves the player here with the
  // buttons still working.
  leaving_ = true;
  AudioManager::Play2D("Click", true);
  // The request travels with the scene change on an object that outlives it; the level
  // controller takes it at its start.
  world().create(std::string(request)).set_outlives_scene(true);
  scenes->load(scene);
}

void FinalManager::WatchStory() {
  if (leaving_) return;
  auto* scenes = world().find_service<platform::Scenes>();
  const std::string scene(kIntroVideoScene);
  if (!scenes || !scenes->has_scene(scene)) {
    platform::log::error("final scene: there is no story scene \"{}\"; staying here", scene);
    return;
  }
  // The same flag as for the last level: once the story is on its way, the other buttons and the
  // back key are ignored. No request object is needed here.
  leaving_ = true;
  AudioManager::Play2D("Click", true);
  // The video scene makes the first level the current one and saves; its touch leads on to it.
  scenes->load(scene);
}

void build_final_scene(World& world, const LevelSceneHooks& hooks) {
  GameObject& root = world.create("FinalManager");
  FinalManager& final = root.add_component<FinalManager>();
  // The games service hears the finished game here: as in every level scene, its manager reports
  // the achievements and scores when the scene starts, so the last win's (the whole catalogue
  // completed) is not left waiting for a later level scene.
  world.create("GamesService").add_component<GPSManager>();

  // The manager is created even without an audio system; it then gets no clips from here.
  auto& sounds = world.create(std::string(AudioManager::kObjectName)).add_component<AudioManager>();
  if (auto* audio = world.find_service<platform::AudioSystem>()) {
    // The placeholders go into the bank before the clips are taken from it, so that the list
    // includes them.
    add_placeholder_sounds(audio->bank());
    sounds.audios = clips_from_bank(audio->bank());
  }
  // A view hook replaces the default sky view altogether; it does not add to it.
  if (hooks.view) {
    hooks.view(world);
  } else {
    build_level_view(world, kFinalSky);
  }

  GameObject& canvas = world.create("Interface");
  // Keys and the gamepad walk the card's two buttons.
  canvas.add_component<platform::FocusNavigator>();
  auto& layout = canvas.add_component<platform::Canvas>();
  layout.reference_resolution = kLandscapeReference;
  layout.portrait_reference = kPortraitReference;
  layout.scale_mode = platform::CanvasScale::Expand;
  // Taller and narrower on a portrait screen, its two buttons one over the other.
  GameObject& card =
      ui::panel(world, "ThanksPanel", canvas, ui::kCentre, Vec2(0.0f), Vec2(1200.0f, 860.0f), palette::kPanel);
  // The second arrangement, for portrait: 200 units narrower and 300 taller than the landscape
  // card, which makes room for stacked buttons.
  arrange(card, Vec2(0.0f), Vec2(1000.0f, 1160.0f));
  card.add_component<platform::TextZoom>();
  card.add_component<platform::RightToLeftMirror>();
  ui::term_label(world, "ThanksTitle", card, ui::kTop, Vec2(0.0f, -50.0f), Vec2(960.0f, 100.0f), "ThankYou",
                 ui::kTitleSize + 8.0f, palette::kGold, TextAlign::Center);
  platform::Text& thanks =
      ui::term_label(world, "ThanksText", card, ui::kCentre, Vec2(0.0f, 190.0f), Vec2(940.0f, 130.0f), "FinalText",
                     ui::kBodySize, palette::kText, TextAlign::Center);
  arrange(thanks.object(), Vec2(0.0f, 330.0f), Vec2(900.0f, 180.0f));
  // One row for each total, with a pointer to the manager's field, so the loop below can build
  // both columns and store each number's label in the right place.
  struct Total {
    const char* name;
    std::string_view icon;
    std::string_view term;
    float x;
    LabelRef FinalManager::*field;
  };
  const Total totals[] = {{"TotalStars", icons::kStar, "TotalStars", -230.0f, &FinalManager::totalStars},
                          {"TotalMedals", icons::kMedal, "TotalMedals", 230.0f, &FinalManager::totalMedals}};
  for (const Total& t : totals) {
    // Gives an object its portrait place from its landscape one: same column and size, raised by
    // 90. The icon goes from 20 to 110, the number from -95 to -5 and the caption from -150 to
    // -60.
    const auto place = [&](GameObject& o, float y) {
      arrange(o, Vec2(t.x, y + kPortraitTotalsRise), o.get_component<platform::RectTransform>()->size_delta());
    };
    place(ui::picture(world, std::string(t.name) + "Icon", card, ui::kCentre, Vec2(t.x, 20.0f), Vec2(150.0f), t.icon)
              .object(),
          20.0f);
    // The "0" stands until Start writes the real total.
    platform::Text& value = ui::label(world, std::string(t.name) + "Value", card, ui::kCentre, Vec2(t.x, -95.0f),
                                      Vec2(300.0f, 80.0f), "0", ui::kNumberSize, palette::kText, TextAlign::Center);
    place(value.object(), -95.0f);
    final.*(t.field) = value.ref_as(&value);
    place(ui::term_label(world, std::string(t.name) + "Caption", card, ui::kCentre, Vec2(t.x, -150.0f),
                         Vec2(300.0f, 44.0f), t.term, ui::kCaptionSize, palette::kMuted, TextAlign::Center)
              .object(),
          -150.0f);
  }
  // In landscape the pair stands side by side: at 540 wide and centred on -290 and 290, they leave
  // a gap of 40 between them. In portrait they are stacked at -320 and -480, which with a height
  // of 140 leaves 20.
  platform::Button& back = ui::text_button(world, "BackToLevelsButton", card, ui::kCentre, Vec2(-290.0f, -300.0f),
                                           kFinalButtonSize, palette::kGo, "BackToLevels");
  arrange(back.object(), Vec2(0.0f, -320.0f), kFinalButtonSize);
  final.back = back.ref_as(&back);
  platform::Button& story = ui::text_button(world, "WatchStoryButton", card, ui::kCentre, Vec2(290.0f, -300.0f),
                                            kFinalButtonSize, palette::kGo, kWatchStoryTerm);
  arrange(story.object(), Vec2(0.0f, -480.0f), kFinalButtonSize);
  final.watchStory = story.ref_as(&story);
  // Placed from the card's bottom edge with a negative y, so it reaches below the card and keeps
  // clear of the two larger buttons in both arrangements.
  platform::Button& solution = ui::text_button(world, "WatchSolutionButton", card, ui::kBottom, Vec2(0.0f, -80.0f),
                                               kFinalSolutionButtonSize, palette::kNeutral, "WatchSolution");
  arrange(solution.object(), Vec2(0.0f, -70.0f), kFinalSolutionButtonSize);
  final.watchSolution = solution.ref_as(&solution);
  // Runs last, so the hook finds the whole scene built and the manager's fields set.
  if (hooks.dress) hooks.dress(world);
}

}  // namespace game
