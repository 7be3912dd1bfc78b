// The level controller's creation, start routine, button wiring and panel primitives.
#include "game/level/LevelsManager.h"

#include "game/board/TileManager.h"
#include "game/level/HandNewManager.h"
#include "game/level/LevelInterface.h"
#include "game/level/LevelScene.h"
#include "game/level/PanelStack.h"
#include "game/services/NotificationManager.h"
#include "game/startup/CreditsManager.h"
#include "game/startup/UIAnimation.h"
#include "game/state/DataManager.h"
#include "game/state/GameAA.h"
#include "game/state/GuestPlay.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/Scenes.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/PanelSlide.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

#include <fmt/format.h>

namespace game {

namespace {

constexpr std::string_view kNotificationTitle = "Test Message";
// The trailing space matters: StartRoutine appends the current level's id directly, so level id 7
// gives "Current Level: 7".
constexpr std::string_view kNotificationText = "Current Level: ";
constexpr std::string_view kSmallIcon = "icon_small";
constexpr std::string_view kLargeIcon = "icon_large";

// One step of the aspect table: `fov` applies to screens whose aspect is at least `minAspect`.
struct AspectFov {
  float minAspect;
  float fov;
};
// The steps must stay sorted from the widest aspect down, because the search takes the first one
// that fits. With the 1.6 step in front, a 2.3 screen would get 13.2 instead of 10.8.
constexpr AspectFov kAspectFovs[] = {{2.22f, 10.8f}, {2.0f, 11.8f}, {1.7f, 12.5f}, {1.6f, 13.2f}};

}  // namespace

// Picks the field of view by the first step the aspect reaches. A 16:9 screen (about 1.78) fails
// 2.22 and 2.0, passes 1.7 and gets 12.5; exactly 2.0 gets 11.8, as the bound is inclusive.
float FieldOfViewForAspect(float aspect, float sceneFov) {
  for (const AspectFov& step : kAspectFovs)
    if (aspect >= step.minAspect) return step.fov;
  // Screens narrower than 1.6, such as 4:3 (about 1.33) or a portrait one, keep the field of view
  // the scene came with.
  return sceneFov;
}

// The order matters at the end: the flags are cleared after the load, so the level starts from
// cleared flags whatever state the load has brought in.
void LevelsManager::Awake() {
  PublishOperations();
  // 1. The interface animation package: no automatic slides, four times faster.
  if (auto* ui = world().find_service<platform::Ui>()) {
    ui->set_auto_animate(false);
    ui->set_slide_speed(kSlideSpeedFactor);
  }
  // 2. The save again: the game state of this scene is the one saved at the last save point.
  DataManager::Load();
  // 3. NOTE: the engine keeps no unused assets to release; pictures and sounds live in shared banks.
  // 4. The per-level flags, isDialogOn included.
  ClearLevelFlags(GameManager::AA());
}

// Gives the operations the names by which they are called. The delayed calls of this class use the
// same strings (`invoke("ShowMenu", ...)`, `cancel_invoke("HideStageLevel")`), so a name changed
// here has to change at those calls too.
void LevelsManager::PublishOperations() {
  publish("ShowMenu", [this] { ShowMenu(); });
  publish("ShowStageLevel", [this] { ShowStageLevel(); });
  publish("NoWinFromHere", [this] { NoWinFromHere(); });
  publish("HideNoWin", [this] { HideNoWin(); });
  publish("HideStageLevel", [this] { HideStageLevel(); });
  publish("HideStagePanel", [this] { HideStagePanel(); });
  publish("ShowGameOverPanel", [this] { ShowGameOverPanel(); });
  publish("ShowHintPanel", [this] { ShowHintPanel(); });
  publish("ShowTopPanel", [this] { ShowTopPanel(); });
  publish("LoadLevel", [this] { LoadLevel(); });
  publish("CloseAdPanel", [this] { CloseAdPanel(); });
  publish("OkWarning", [this] { OkWarning(); });
  publish("CloseWarning", [this] { CloseWarning(); });
  publish("Pause", [this] { Pause(); });
  publish("Resume", [this] { Resume(); });
  publish("Hint", [this] { Hint(); });
  publish("Hint2", [this] { Hint2(); });
  publish("ShowAdPanel", [this] { ShowAdPanel(); });
  publish("LoadNextLevel", [this] { LoadNextLevel(); });
  publish("ResetProgress", [this] { ResetProgress(); });
}

void LevelsManager::Start() {
  sceneStartTime_ = clock().game_time();
  start_routine(StartRoutine(), "StartRoutine");
}

// The handle kept in `focus_` holds the subscription for as long as the controller is enabled;
// OnDisable gives it up, since the callback captures a bare `this`.
void LevelsManager::OnEnable() {
  if (auto* input = world().find_service<platform::Input>())
    focus_ = input->listen(input->focus_changed, [this](bool hasFocus) { OnFocusChanged(hasFocus); });
}

void LevelsManager::OnDisable() {
  focus_.reset();
}

// Runs in two halves around one wait. The first sets the view and hides the panels and bars; the
// second, after `initDelay`, brings in the menu, fills the labels and wires the buttons.
// `started_` stays false until nearly the end, and in that time BackKey does nothing and
// OnFocusChanged only notes the loss of focus. The wait runs on the game clock, so a time scale of
// 0 during it would keep the second half from coming.
platform::Routine LevelsManager::StartRoutine() {
  GameAA& aa = GameManager::AA();
  // 1. The level-start notification, where a notification service exists.
  if (NotificationManager* notices = NotificationManager::instance.get())
    notices->SendNotification({std::string(kNotificationTitle),
                               std::string(kNotificationText) + std::to_string(aa.currentLevelID),
                               std::string(kSmallIcon), std::string(kLargeIcon), 0});
  // 2.
  SetLabel(labels.version, "v" + std::string(platform::Device::version()));
  // 3. and 4.
  ApplyLevelView();
  // 5.
  HideAll();
  // HideAll leaves the two bars alone, so they are hidden here and stay away until ShowMenu slides
  // them in after the wait.
  Show(panels.top, false);
  Show(panels.bottom, false);
  // 6.
  co_await platform::wait(initDelay);
  // 7. to 10.
  ShowMenu();
  for (const platform::ObjRef& star : stars)
    if (platform::GameObject* s = star.get()) s->set_active(false);
  const std::string heading = level_heading(world().find_service<platform::Localization>(), GameManager::AA());
  SetLabel(labels.levelName, heading);
  // The size is worked out from the heading's own text, so it has to be set again whenever the
  // heading changes.
  if (platform::Text* caption = labels.levelName.get()) caption->size = heading_size(heading);
  if (const Level* level = CurrentLevel(GameManager::AA()))
    SetLabel(labels.targetMoves, std::to_string(level->targetMoves));
  // 11. and 12.
  WireButtons();
  // 13.
  if (platform::GameObject* board = world().find_with_tag("TileManager"))
    if (auto* tiles = board->get_component<TileManager>()) tileManager = tiles->ref_as(tiles);
  // 14.
  invoke("ShowStageLevel", kStageBannerDelay);
  // The low frame-rate watch starts with play, so its warning can open.
  StartCheckFPS();
  // Set only after WireButtons: from here on BackKey may pause, a lost focus pauses at once, and
  // Update may start a requested solution. Setting it earlier would allow a pause whose resume
  // button has no action yet.
  started_ = true;
  // A request reaches this scene as an object with an agreed name. It is switched off and
  // destroyed as soon as it is found, so it is answered once and does not open the panel again.
  if (platform::GameObject* request = world().find(kOpenLevelSelectRequest)) {
    request->set_active(false);
    world().destroy(*request);
    OpenPanel("LevelSelect");
  }
  // Only noted here, as the board may not be ready yet: Update starts the playback in the first
  // frame in which BoardReady() holds as well.
  if (platform::GameObject* request = world().find(kWatchSolutionRequest)) {
    request->set_active(false);
    world().destroy(*request);
    watchWhenStarted_ = true;
  }
  // The game lost the focus during the start-up: it pauses now that its buttons work.
  if (pauseWhenStarted_ && !MenuOpen()) Pause();
  // Cleared even when an open menu made the pause unnecessary, so the note cannot outlive the
  // start-up.
  pauseWhenStarted_ = false;
}

// Fits light, fog and camera to the current level. Zero values in a level mean "keep what the
// scene has". The shadow setting comes before the early return, so it applies even when the
// current level is not in the catalogue.
void LevelsManager::ApplyLevelView() {
  const GameAA& aa = GameManager::AA();
  // Shadows need both the player's setting and the device's support; either one missing switches
  // them off at the light.
  if (!aa.shadowOnOff || !aa.supportsShadow)
    if (platform::GameObject* light = world().find_with_tag("Light"))
      if (auto* l = light->get_component<platform::Light>()) l->set_shadows(platform::ShadowMode::None);
  const Level* level = CurrentLevel(aa);
  auto* render = world().find_service<platform::RenderSettings>();
  if (!level || !render) return;
  // x is where the fog starts and y where it ends. The test is on the pair, so a level with (0,
  // 30) still sets both, and only (0, 0) leaves the scene's fog.
  if (level->fogDistance != platform::Vec2(0.0f)) {
    render->fog().start = level->fogDistance.x;
    render->fog().end = level->fogDistance.y;
  }
  platform::Camera* camera = render->main_camera();
  if (!camera) return;
  const float aspect = camera->aspect();
  platform::log::warning("Aspect Ratio: {}", aspect);
  // The camera's present value goes in as the fallback for narrow screens. This step must come
  // before the level's own field of view below, which would otherwise be overwritten.
  camera->set_field_of_view(FieldOfViewForAspect(aspect, camera->field_of_view()));
  // The position goes to the camera's parent, so the camera's own offset within it is kept. A
  // camera without a parent stays where it is.
  if (level->camPosition != platform::Vec3(0.0f))
    if (platform::GameObject* rig = camera->object().parent()) rig->set_local_position(level->camPosition);
  if (level->fieldOfView > 0.0f) camera->set_field_of_view(level->fieldOfView);
}

// StartRoutine calls this once per controller. A second call would add a second set of actions,
// and one click on a toggle such as music would then switch it twice.
void LevelsManager::WireButtons() {
  // Actions are added once and never removed. They hold a reference, not the controller itself,
  // so a click that comes after the controller is gone does nothing.
  const platform::Ref<LevelsManager> self = ref_as(this);
  // Buttons a scene does not have are skipped, so one list serves scenes with different sets of
  // buttons. The inner lambda copies `self` and `action`, because it outlives this function.
  const auto wire = [&self](const ButtonRef& button, auto action) {
    if (platform::Button* b = button.get())
      b->add_listener([self, action] {
        if (LevelsManager* controller = self.get()) action(*controller);
      });
  };
  wire(buttons.restart, [](LevelsManager& c) { c.Restart(true); });
  wire(buttons.winRestart, [](LevelsManager& c) { c.Restart(false); });
  wire(buttons.next, [](LevelsManager& c) { c.LoadNextLevel(); });
  wire(buttons.levelSelect, [](LevelsManager& c) { c.OpenPanel("LevelSelect"); });
  wire(buttons.settings, [](LevelsManager& c) { c.OpenPanel("Settings"); });
  wire(buttons.credits, [](LevelsManager& c) { c.OpenPanel("Credits"); });
  wire(buttons.review, [](LevelsManager& c) { c.OpenPanel("Rate"); });
  wire(buttons.reset, [](LevelsManager& c) { c.OpenPanel("ResetProgress"); });
  wire(buttons.editor, [](LevelsManager& c) { c.OpenEditor(); });
  wire(buttons.backToEditor, [](LevelsManager& c) { c.OpenEditor(); });
  wire(buttons.closeLevelSelect, [](LevelsManager& c) { c.ClosePanel(c.panels.levelSelect); });
  wire(buttons.closeSettings, [](LevelsManager& c) { c.ClosePanel(c.panels.settings); });
  wire(buttons.closeCredits, [](LevelsManager& c) { c.ClosePanel(c.panels.credits); });
  wire(buttons.closeRate, [](LevelsManager& c) { c.ClosePanel(c.panels.rate); });
  wire(buttons.closeReset, [](LevelsManager& c) { c.ClosePanel(c.panels.resetProgress); });
  wire(buttons.pause, [](LevelsManager& c) { c.Pause(); });
  wire(buttons.resume, [](LevelsManager& c) { c.Resume(); });
  wire(buttons.resetProgress, [](LevelsManager& c) { c.ResetProgress(); });
  // This button, the bottom bar's `hint` and the game-over panel's `goHint` share Hint(), while
  // `hintHere` and `hint2Here` lead to HintFromHere().
  wire(buttons.hint2, [](LevelsManager& c) { c.Hint(); });
  wire(buttons.hint, [](LevelsManager& c) { c.Hint(); });
  wire(buttons.hintClose, [](LevelsManager& c) { c.ClosePanel(c.panels.hint); });
  wire(buttons.adClose, [](LevelsManager& c) { c.CloseAdPanel(); });
  wire(buttons.goRestart, [](LevelsManager& c) { c.Restart(false); });
  wire(buttons.goHint, [](LevelsManager& c) { c.Hint(); });
  wire(buttons.music, [](LevelsManager& c) { c.MusicOnOff(); });
  wire(buttons.dialogs, [](LevelsManager& c) { c.DialogsOnOff(); });
  wire(buttons.language, [](LevelsManager& c) { c.SetLanguage(); });
  wire(buttons.rate, [](LevelsManager& c) { c.RateGame(); });
  wire(buttons.redo, [](LevelsManager& c) { c.Redo(); });
  wire(buttons.hintHere, [](LevelsManager& c) { c.HintFromHere(); });
  wire(buttons.hint2Here, [](LevelsManager& c) { c.HintFromHere(); });
  wire(buttons.saveReplay, [](LevelsManager& c) { c.SaveReplay(); });
  wire(buttons.watchSolution, [](LevelsManager& c) { c.WatchSolution(); });
  LayOutPauseRow();
  // The settings panel leads to the editor only where the host has one.
  const auto* scenes = world().find_service<platform::Scenes>();
  // Without a scene service the button is hidden too, as there would be nothing to load.
  if (platform::Button* editor = buttons.editor.get())
    editor->object().set_active(scenes && scenes->has_scene(kEditorSceneName));
  // The warning's two answers (the scene connects them to the warning's operations).
  wire(buttons.okWarning, [](LevelsManager& c) { c.OkWarning(); });
  wire(buttons.closeWarning, [](LevelsManager& c) { c.CloseWarning(); });

  // On a device without shadow support the button gets the disabled picture and no action, and the
  // notice beside it is shown; with support the notice is hidden and the button toggles.
  if (GameManager::AA().supportsShadow) {
    Show(labels.shadowSupport.object(), false);
    wire(buttons.shadow, [](LevelsManager& c) { c.ShadowOnOff(); });
  } else {
    Show(labels.shadowSupport.object(), true);
    if (platform::Button* shadow = buttons.shadow.get())
      if (platform::Image* picture = shadow->image()) picture->set_picture(icons.disable);
  }
}

// Decides which buttons the row shows and hands their places to `close_up`. WireButtons calls it
// after the actions are added, so a button hidden here is wired all the same.
void LevelsManager::LayOutPauseRow() {
  // The last place of the row is the reset's, or, while a guest level plays (GuestPlay.h), the way
  // back to the editor: a guest record has no progress to reset.
  const bool guest = GuestPlay::Active();
  const ButtonRef& last = guest ? buttons.backToEditor : buttons.reset;
  // Of the two buttons that compete for the last place, the one not chosen is hidden.
  if (platform::Button* b = (guest ? buttons.reset : buttons.backToEditor).get()) b->object().set_active(false);
  platform::Button* review = buttons.review.get();
  const bool rating = review && HasStorePage();
  if (review && !rating) review->object().set_active(false);
  // The row is found through the review button's parent. Without a review button there is no row,
  // and both lists stay empty.
  platform::GameObject* row = review ? review->object().parent() : nullptr;
  std::vector<platform::RectTransform*> entries, shown;
  if (row)
    for (const ButtonRef* entry :
         std::array<const ButtonRef*, 4>{&buttons.settings, &buttons.credits, &buttons.review, &last})
      if (platform::Button* b = entry->get(); b && b->object().parent() == row)
        if (auto* place = b->object().get_component<platform::RectTransform>()) {
          // `entries` holds every place in the row, including that of a hidden review button,
          // while `shown` leaves it out. With all four buttons in the row and no store page that
          // makes four entries and three shown. Buttons under another parent are in neither list.
          entries.push_back(place);
          if (b != review || rating) shown.push_back(place);
        }
  close_up(entries, shown);
}

// While a guest level plays, the way back is the scene GuestPlay names; otherwise it is the editor
// scene.
void LevelsManager::OpenEditor() {
  const std::string scene(GuestPlay::Active() ? GuestPlay::ReturnScene() : std::string(kEditorSceneName));
  LoadScene(scene);
}

// --- Panel primitives -------------------------------------------------------------------------

void LevelsManager::HideAll() {
  // The top and bottom bars are not in this list: Pause slides them out itself and StartRoutine
  // hides them. An empty reference, such as the warning after CloseWarning, is passed over by
  // Show.
  for (const platform::ObjRef* panel :
       {&panels.win, &panels.pause, &panels.hint, &panels.gameOver, &panels.ad, &panels.loading, &panels.levelSelect,
        &panels.credits, &panels.rate, &panels.stageLevel, &panels.warning})
    Show(*panel, false);
  HideStagePanel();
}

// Brings the bars back and puts the menus away. Resume calls it with a delay, to let the pause
// panel slide out first; a modal menu opened during that delay cancels the call (see Stacked).
void LevelsManager::ShowMenu() {
  Show(panels.top, true);
  Show(panels.bottom, true);
  if (GameManager::AA().dialogsOnOff) Show(panels.dialogs, true);
  SlideIn(AnimationUnder(panels.top));
  SlideIn(AnimationUnder(panels.bottom));
  // NOTE: the reset confirmation goes too: closing it slides it away but leaves it shown, and a
  // confirmation left shown off screen would still count as open.
  for (const platform::ObjRef* panel : MenuPanels()) Show(*panel, false);
}

// Goes by the active flag, not by the panel stack, so a menu that has slid out but was not yet
// hidden still counts as open.
bool LevelsManager::MenuOpen() const {
  const auto menus = MenuPanels();
  return std::any_of(menus.begin(), menus.end(), [](const platform::ObjRef* menu) { return IsShown(*menu); });
}

// The one list of what counts as a menu, used by ShowMenu to hide them, by MenuOpen and by
// Stacked. A new menu panel belongs here, with the array size raised in the declaration as well;
// the win, game-over and video offer panels are not menus.
std::array<const platform::ObjRef*, 7> LevelsManager::MenuPanels() const {
  return {&panels.pause, &panels.levelSelect, &panels.settings,     &panels.credits,
          &panels.rate,  &panels.hint,        &panels.resetProgress};
}

void LevelsManager::ShowStageLevel() {
  platform::GameObject* banner = panels.stageLevel.get();
  if (!banner) return;
  // The strip under the top bar holds one banner at a time: the stage banner waits its turn (the
  // tutorial may hold it) and shows, for its whole time, when it comes.
  const platform::Ref<LevelsManager> self = ref_as(this);
  // A refused claim leaves the callback with the stack, which starts this function afresh later.
  // The callback holds a reference because the controller may be gone by then. Without a stack the
  // banner shows at once.
  if (PanelStack* stack = Panels(); stack && !stack->claim(*banner, [self] {
        if (LevelsManager* c = self.get()) c->ShowStageLevel();
      }))
    return;
  Show(panels.stageLevel, true);
  SlideIn(OwnAnimation(panels.stageLevel));
  invoke("HideStageLevel", kStageBannerSeconds);
}

// Takes the banner away in two steps: slide out now, deactivate after `kStageBannerOutSeconds`.
// Deactivating at once would cut the slide short.
void LevelsManager::HideStageLevel() {
  if (!panels.stageLevel) return;
  // This may be called before the banner's time is up; the pending timed call is dropped so that
  // it does not run the slide a second time.
  cancel_invoke("HideStageLevel");
  SlideOut(OwnAnimation(panels.stageLevel));
  if (PanelStack* stack = Panels()) stack->release(*panels.stageLevel.get());
  invoke("HideStagePanel", kStageBannerOutSeconds);
}

void LevelsManager::HideStagePanel() {
  Show(panels.stageLevel, false);
}

// --- Helpers -----------------------------------------------------------------------------------

bool LevelsManager::IsShown(const platform::ObjRef& panel) {
  const platform::GameObject* p = panel.get();
  return p && p->active_self();
}

// Sets the active flag and tells the stack in one go. Calling `set_active` on a modal panel
// directly would leave the stack with a wrong picture of what is open. An empty reference is
// ignored.
void LevelsManager::Show(const platform::ObjRef& panel, bool shown) {
  platform::GameObject* p = panel.get();
  if (!p) return;
  p->set_active(shown);
  Stacked(p, shown);
}

// Looks on the panel object itself, while AnimationUnder also searches its children. Both return
// null when there is nothing, which SlideIn and SlideOut accept, so the calls can be nested
// without a check.
UIAnimation* LevelsManager::OwnAnimation(const platform::ObjRef& panel) {
  const platform::GameObject* p = panel.get();
  return p ? p->get_component<UIAnimation>() : nullptr;
}

UIAnimation* LevelsManager::AnimationUnder(const platform::ObjRef& panel) {
  const platform::GameObject* p = panel.get();
  return p ? p->get_component_in_children<UIAnimation>(true) : nullptr;
}

void LevelsManager::SlideIn(UIAnimation* animation) {
  if (!animation) return;
  animation->MoveIn();
  Stacked(&animation->object(), true);
}

// The panel counts as closed for the stack from the start of the slide, yet its object stays
// active. Until someone calls Show with false, IsShown still answers true.
void LevelsManager::SlideOut(UIAnimation* animation) {
  if (!animation) return;
  animation->MoveOut();
  Stacked(&animation->object(), false);
}

// For panels that slide with the interface package instead of a UIAnimation; the slide component
// is added at first use.
void LevelsManager::PackageSlideIn(const platform::ObjRef& panel) {
  platform::GameObject* p = panel.get();
  if (!p) return;
  auto* slide = p->get_component<platform::PanelSlide>();
  if (!slide) slide = &p->add_component<platform::PanelSlide>();
  slide->slide_in();
  Stacked(p, true);
}

void LevelsManager::PackageSlideOut(const platform::ObjRef& panel) {
  platform::GameObject* p = panel.get();
  if (!p) return;
  auto* slide = p->get_component_in_children<platform::PanelSlide>(true);
  if (!slide) slide = &p->add_component<platform::PanelSlide>();
  slide->slide_out();
  Stacked(p, false);
}

// Sets the resting and the sent-away positions of a panel and the video offer beside it. It moves
// nothing itself: the positions are used when the panels' UIAnimation slides. An empty `parent`
// means the offer stands alone, and both positions stay in the middle.
void LevelsManager::PlaceVideoOffer(const platform::ObjRef& parent, const platform::ObjRef& panel) {
  platform::GameObject* offer = panels.ad.get();
  const auto* ui = world().find_service<platform::Ui>();
  if (!offer || !ui) return;
  // Tells the stack that the offer belongs to `parent` and stands beside it, so the two are
  // treated as one family.
  if (auto* entry = offer->get_component<StackedPanel>()) {
    entry->parent = parent;
    entry->beside = true;
  }
  const auto size_of = [](const platform::GameObject* o) {
    const auto* rect = o ? o->get_component<platform::RectTransform>() : nullptr;
    return rect ? rect->size_delta() : platform::Vec2(0.0f);
  };
  const platform::Vec2 own = size_of(panel.get());
  const platform::Vec2 beside = size_of(offer);
  // Side by side on landscape screens, the offer under the panel on portrait ones; the pair
  // centred together, or each alone in the middle.
  platform::Vec2 panelAt{0.0f}, offerAt{0.0f};
  if (parent) {
    if (platform::is_portrait(ui->screen_size())) {
      panelAt.y = (beside.y + kOfferGap) * 0.5f;
      offerAt.y = -(own.y + kOfferGap) * 0.5f;
    } else {
      // Each is shifted by half of the other's width plus the gap, which centres the pair. With a
      // panel 600 wide, an offer 400 wide and a gap of 20, the panel sits at -210 (from -510 to
      // 90) and the offer at 310 (from 110 to 510).
      panelAt.x = -(beside.x + kOfferGap) * 0.5f;
      offerAt.x = (own.x + kOfferGap) * 0.5f;
    }
  }
  const auto place = [](platform::GameObject* o, platform::Vec2 at, platform::Vec2 away) {
    auto* rect = o ? o->get_component<platform::RectTransform>() : nullptr;
    if (!rect) return;
    // Anchors and pivot go to the centre because the positions above are offsets between centres;
    // with another pivot the gap would come out wrong.
    rect->set_anchors(platform::Vec2(0.5f), platform::Vec2(0.5f));
    rect->set_pivot(platform::Vec2(0.5f));
    if (auto* slide = o->get_component<UIAnimation>()) {
      slide->MoveInPosition = at;
      slide->MoveOutPosition = at + away;
    }
  };
  // The panel leaves along the vertical axis and the offer along the horizontal one, so they do
  // not cross each other on the way.
  place(panel.get(), panelAt, platform::Vec2(0.0f, kOfferAway));
  place(offer, offerAt, platform::Vec2(kOfferAway, 0.0f));
}

PanelStack* LevelsManager::Panels() const {
  return object().get_component<PanelStack>();
}

// The one place that reports to the stack; objects without a Modal entry, or a controller without
// a stack, are passed over. Show and the slide functions both end here, so one opening may be
// reported twice, as Pause does with Show followed by SlideIn.
void LevelsManager::Stacked(platform::GameObject* panel, bool open) {
  PanelStack* stack = Panels();
  const auto* entry = panel ? panel->get_component<StackedPanel>() : nullptr;
  if (!stack || !entry || entry->kind != PanelKind::Modal) return;
  if (open) {
    stack->opened(*panel);
    // A menu that opens while the bars are on their way back (a resume, a menu closed a moment
    // ago) stays: the pending ShowMenu would hide it and leave the game paused with no panel.
    const auto menus = MenuPanels();
    // Only a panel that passed the Modal test gets this far: a menu without such an entry would
    // not stop the pending ShowMenu.
    if (std::any_of(menus.begin(), menus.end(), [panel](const platform::ObjRef* m) { return m->get() == panel; }))
      cancel_invoke("ShowMenu");
  } else {
    stack->closed(*panel);
  }
}

void LevelsManager::SendBarAway(const platform::ObjRef& bar) {
  SlideOut(AnimationUnder(bar));
}

// Shortcuts act by pressing the matching button rather than calling the operation, so they run the
// same actions as a click and have no effect where that button cannot be pressed.
void LevelsManager::AnswerShortcut(platform::Shortcut key) {
  auto* ui = world().find_service<platform::Ui>();
  if (!ui) return;
  // The result says whether the button was pressed; the hint case relies on it to try its buttons
  // in turn and stop at the first that answers.
  const auto press = [ui](const ButtonRef& button) {
    platform::Button* b = button.get();
    return b && ui->press_where_shown(*b);
  };
  switch (key) {
    case platform::Shortcut::Undo:
      press(buttons.undo);
      break;
    case platform::Shortcut::Restart:
      press(buttons.restart);
      break;
    case platform::Shortcut::Next:
      press(buttons.next);
      break;
    case platform::Shortcut::Levels:
      press(buttons.levelSelect);
      break;
    case platform::Shortcut::Hint:
      // The hint from here, on the hint offer or the bottom bar; after a fall, where it has nothing
      // to show, the game-over panel's hint.
      press(buttons.hint2Here) || press(buttons.hintHere) || press(buttons.goHint);
      break;
    case platform::Shortcut::Redo:
      press(buttons.redo);
      break;
    case platform::Shortcut::Press:
      break;  // the focus navigator on this object presses the focused button
  }
}

// Picture and enabled state are set together so that they cannot disagree; a button without an
// image still gets its state.
void LevelsManager::SetButton(const ButtonRef& button, const std::string& picture, bool enabled) {
  platform::Button* b = button.get();
  if (!b) return;
  if (platform::Image* image = b->image()) image->set_picture(picture);
  b->set_interactable(enabled);
}

void LevelsManager::SetLabel(const LabelRef& label, const std::string& text) {
  if (platform::Text* t = label.get()) t->set_text(text);
}

// Acts on the world's game clock: 0 stops the waits that run on it, 1 is normal speed. CountFrame
// leaves out frames at any scale other than 1.
void LevelsManager::SetTimeScale(float scale) {
  world().clock().set_time_scale(scale);
}

}  // namespace game
