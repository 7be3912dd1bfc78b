// The headless level-scene session (see LevelSession.h).
#include "game/level/LevelSession.h"

#include "game/view/Preferences.h"
#include "platform/controls/InputNames.h"
#include "platform/host/KeyRouter.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"

#include "game/audio/AudioManager.h"
#include "game/board/TileManager.h"
#include "game/characters/PlayerController.h"
#include "game/input/ScreenGesture.h"
#include "game/level/FinalManager.h"
#include "game/level/HintHereManager.h"
#include "game/level/LevelsManager.h"
#include "game/level/SceneReadouts.h"
#include "game/state/DataManager.h"
#include "platform/device/Log.h"
#include "platform/host/Engine.h"
#include "platform/host/HeadlessHost.h"
#include "platform/input/SwipeInjector.h"
#include "platform/storage/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Drives the real level and closing scenes without a window and reads back what they show. Player
// actions such as a swipe, a click, a key or an undo note the scene's root object first, act
// through the engine's input, the interface or the board, run frames, and then hand that root to
// `follow_from`, which sees a scene change or a win through to its end. Frames pass through
// `SessionFrames`, which calls back into `step` and `settled`. The game state, the save store
// registration and the character references are process-wide, so the destructor has to clear what
// the constructor installed.
constexpr std::string_view kWho = "level session";

// Corrects the frame rate before `options_` is stored, because `frames_` and the host's fixed step
// both derive from it and have to agree.
LevelSessionOptions checked_options(LevelSessionOptions options) {
  options.fps = playable_fps(kWho, options.fps, LevelSessionOptions::kDefaultFps);
  return options;
}

}  // namespace

// `options_` is declared before `frames_`, so the frame runner is built from the corrected rate.
// The lambdas only capture `this`; the engine and host they reach are created in the body, so no
// frame may run before the body has finished.
LevelSession::LevelSession(LevelSessionOptions options)
    : options_(checked_options(std::move(options))),
      frames_(
          {std::string(kWho), options_.fps, options_.settleSeconds, [this] { step(); }, [this] { return settled(); }}) {
  store_ = std::make_unique<platform::SaveStore>(options_.saveFolder);
  // `DataManager` keeps a plain pointer while the session owns the store, which is why the
  // destructor has to withdraw it before freeing the store.
  DataManager::SetStore(store_.get());
  platform::EngineOptions screen;
  screen.screen_width = options_.screenWidth;
  screen.screen_height = options_.screenHeight;
  engine_ = std::make_unique<platform::Engine>(screen);
  // A fixed seed makes the engine's random draws repeat from one run to the next, given the same
  // inputs.
  engine_->random().set_seed(options_.seed);
  const std::filesystem::path text =
      options_.textFolder.empty() ? std::filesystem::path(ZR_SOURCE_DIR) / "content" / "text" : options_.textFolder;
  engine_->text().load_folder(text);
  // The host's step is the inverse of the frame rate: at 50 frames per second each frame advances
  // 0.02 s.
  host_ = std::make_unique<platform::HeadlessHost>(engine_->world(), 1.0 / options_.fps);
  // The player's preferences live for the run until a host gives settings to keep them in.
  preferences_ = std::make_unique<Preferences>(engine_->world(), nullptr);
  preferences_->apply();
  router_ = std::make_unique<platform::KeyRouter>(engine_->world());
  register_level_scenes(engine_->scenes(), options_.hooks);
}

// Takes things down against the order of construction: what was built on the world goes before the
// engine, and the store goes last. With the store still registered while the engine is destroyed,
// a save made during that teardown would still have somewhere to go.
LevelSession::~LevelSession() {
  router_.reset();
  host_.reset();
  preferences_.reset();
  engine_.reset();
  DataManager::SetStore(nullptr);
  store_.reset();
  // The tile references of the state pointed into the world that just went away.
  GameManager::AA().startTile = {};
  GameManager::AA().endTile = {};
}

platform::World& LevelSession::world() {
  return engine_->world();
}

void LevelSession::step() {
  // The stepper replaces the host's frame instead of adding to it; running both would advance the
  // world twice for one counted frame. The observer runs after either of them, so it sees the
  // finished frame.
  if (stepper_) {
    stepper_();
  } else {
    host_->run_frames(1);
  }
  if (observer_) observer_();
}

bool LevelSession::enter(const std::string& scene) {
  // Checked before anything is touched, so an unknown name leaves the current scene and its time
  // scale as they were.
  if (!engine_->scenes().has_scene(scene)) {
    platform::log::error("level session: there is no scene \"{}\"", scene);
    return false;
  }
  // Entered as the game would enter it: with time running (a pause left over from the last scene
  // would hold the new scene's start for ever).
  engine_->world().clock().set_time_scale(1.0f);
  engine_->scenes().load(scene);
  // The load is only a request here; the scene counts as entered once `ready` holds. On a timeout
  // the requested scene is not undone, and the caller just gets false.
  const bool ok = run_until([this] { return ready(); }, options_.settleSeconds);
  if (!ok) platform::log::error("level session: scene \"{}\" was not ready after {} s", scene, options_.settleSeconds);
  return ok;
}

bool LevelSession::ready() const {
  if (const FinalManager* f = closing())
    return f->IsStarted() && !f->IsLeaving() && !engine_->scenes().switch_pending();
  const LevelsManager* c = controller();
  // Another scene (the story video the closing scene leads to): ready once it is there.
  if (!c) return !engine_->world().roots().empty() && !engine_->scenes().switch_pending();
  // `isLoading` rules out a controller that is already on its way to another scene, so the old
  // level is not taken for a ready one.
  if (!c || !c->IsStarted() || c->isLoading) return false;
  const ScreenGesture* swipes = engine_->world().find_component<ScreenGesture>();
  const PlayerController* z = TileManager::ZadaController();
  const PlayerController* r = TileManager::RevuController();
  // Both the input gate and the characters have to be ready: a swipe sent before `initMove` is set
  // or while a character is still preparing could be lost. The pointers are tested first because a
  // scene being built may not have them yet.
  return swipes && swipes->initMove && z && r && z->isReady && r->isReady;
}

// Identifies the current scene by its controlling object, so that two loads of the same level can
// be told apart where the scene name could not do it. Scenes with neither controller give an empty
// reference.
platform::ObjRef LevelSession::scene_root() const {
  if (const LevelsManager* c = controller()) return c->object_ref();
  if (const FinalManager* f = closing()) return f->object_ref();
  return {};
}

void LevelSession::follow() {
  // Reads the root now, so a change that finished earlier goes unnoticed. Callers that run frames
  // before following have to read the root first and use `follow_from`.
  follow_from(scene_root());
}

void LevelSession::follow_from(platform::ObjRef before) {
  const LevelsManager* c = controller();
  const FinalManager* f = closing();
  // A change shows in one of four ways: the level controller is loading, the closing scene is
  // leaving, a switch is queued, or the root is already a different object. The last catches a
  // change that was completed within the action's own frames.
  const bool leaving =
      (c && c->isLoading) || (f && f->IsLeaving()) || engine_->scenes().switch_pending() || !(scene_root() == before);
  if (leaving) {
    // Both conditions are needed: a different root alone may belong to a scene still being built,
    // and `ready` alone could be answered by the old scene.
    const bool arrived =
        run_until([this, before] { return !(scene_root() == before) && ready(); }, options_.settleSeconds);
    if (!arrived)
      platform::log::error("level session: the scene change did not arrive within {} s", options_.settleSeconds);
    // `c` and `f` were read before the wait and belong to the scene that was left, so they must
    // not be used past this point.
    return;
  }
  const GameAA& aa = GameManager::AA();
  // The characters have met but the panel comes later, so the win is waited for here: up to 6 s
  // for the panel, then 1 s more for the stars. If the panel does not open in time, the extra
  // second is skipped and no error is logged.
  if (c && aa.theyMet && !c->isWinPanelShowed) {
    if (run_until(
            [this] {
              // Looked up afresh in each check instead of using `c`, which would dangle if the
              // scene changed during the wait.
              const LevelsManager* now = controller();
              return now && now->isWinPanelShowed;
            },
            kWinSeconds))
      wait(kWinPanelSeconds);
  }
}

bool LevelSession::settled() const {
  // A swipe kept for when the board is at rest moves it in the next frame.
  if (const auto* swipes = engine_->world().find_component<ScreenGesture>();
      swipes && swipes->Buffered() != MoveDir::None)
    return false;
  // A scene without a board has nothing to wait for and counts as settled, so waits there do not
  // run to their time limit.
  const TileManager* tiles = board();
  return !tiles || tiles->IsSettled();
}

bool LevelSession::swipe(MoveDir dir) {
  const platform::ObjRef before = scene_root();
  // Copied as a number because the state is live. With 3 moves before, a swipe that is accepted
  // leaves 4 and returns true; one that is refused leaves 3 and returns false.
  const int moves = GameManager::AA().moves;
  frames_.held_swipe(engine_->input(), dir);
  // Compared before following, since a scene change may give the state a new move count.
  const bool counted = GameManager::AA().moves > moves;
  follow_from(before);
  return counted;
}

TileManager* LevelSession::board() const {
  platform::GameObject* root = engine_->world().find_with_tag("TileManager");
  return root ? root->get_component<TileManager>() : nullptr;
}

bool LevelSession::undo() {
  const platform::ObjRef before = scene_root();
  TileManager* tiles = board();
  // Without a board the call is skipped and the result is false, but the frames below still run.
  const bool undone = tiles && tiles->Undo();
  // A frame for the interface to answer (the buttons' states), as a finger would wait for it.
  run_frames(1);
  run_until_settled();
  follow_from(before);
  return undone;
}

// Follows the same steps as `undo`; the result is taken before any frame runs, so it tells what
// the board accepted, not what followed.
bool LevelSession::redo() {
  const platform::ObjRef before = scene_root();
  TileManager* tiles = board();
  const bool redone = tiles && tiles->Redo();
  run_frames(1);
  run_until_settled();
  follow_from(before);
  return redone;
}

std::optional<rules::HintAnswer> LevelSession::hint_from_here() {
  HintHereManager* hints = HintHereManager::Find(world());
  if (!hints) return std::nullopt;
  // The answer count is the marker for a new answer. If it was 2 and is still 2 after the wait,
  // `LastAnswer` would be an older hint's, so nothing is returned; at 3 the answer belongs to this
  // request.
  const std::uint64_t before = hints->Answers();
  // As the key does: the button where the player sees it (the hint offer's or the bottom bar's).
  engine_->input().shortcut(platform::Shortcut::Hint);
  run_until([hints, before] { return hints->Answers() != before; }, kUiSeconds);
  wait(kUiSeconds);
  return hints->Answers() != before ? hints->LastAnswer() : std::nullopt;
}

void LevelSession::reset() {
  const platform::ObjRef before = scene_root();
  if (TileManager* tiles = board()) tiles->ResetTile();
  run_until_settled();
  follow_from(before);
}

bool LevelSession::click(std::string_view field) {
  const platform::ObjRef before = scene_root();
  platform::Button* button = nullptr;
  if (LevelsManager* c = controller()) {
    if (ButtonRef* ref = field_named(c->buttons, kButtonFields, field)) button = ref->get();
    // Level select names are resolved by their own lookup, which replaces whatever the field table
    // gave. The closing scene's names are tried only when there is no level controller.
    if (IsLevelSelectClick(field)) button = LevelSelectButton(*c, field);
  } else if (FinalManager* f = closing(); f && field == kFinalBackButton) {
    button = f->back.get();
  } else if (f && field == kFinalSolutionButton) {
    button = f->watchSolution.get();
  } else if (f && field == kFinalStoryButton) {
    button = f->watchStory.get();
  }
  // Pressed where a player's finger would go.
  const bool pressed = button && engine_->ui().press_where_shown(*button);
  // Runs even when nothing was pressed, so a failed click takes as much game time as a successful
  // one.
  wait(kUiSeconds);
  follow_from(before);
  return pressed;
}

void LevelSession::back() {
  const platform::ObjRef before = scene_root();
  engine_->input().back_key();
  wait(kUiSeconds);
  follow_from(before);
}

bool LevelSession::keys(const std::vector<std::string>& names) {
  // Checks the whole list before pressing anything; stopping halfway at an unknown name would
  // leave the earlier keys held down.
  for (const std::string& n : names)
    if (!platform::is_key_name(n)) return false;
  const platform::ObjRef before = scene_root();
  // For "Left Shift" and "Tab", Shift goes down, then Tab, then Tab is released before Shift, so
  // the modifier covers the whole press of the other key.
  for (const std::string& n : names) router_->key_down(n);
  for (auto it = names.rbegin(); it != names.rend(); ++it) router_->key_up(*it);
  wait(kUiSeconds);
  follow_from(before);
  return true;
}

bool LevelSession::pad(std::string_view button) {
  if (!platform::pad_button_from_name(button)) return false;
  const platform::ObjRef before = scene_root();
  // Press and release come with no frame between them, so the button is not held over a frame.
  router_->button_down(button);
  router_->button_up(button);
  wait(kUiSeconds);
  follow_from(before);
  return true;
}

std::optional<std::string> LevelSession::focused() const {
  const auto* focus = engine_->world().find_component<platform::FocusNavigator>();
  // Nothing is returned both when the scene has no navigator and when the navigator has no button
  // in focus.
  const platform::Button* b = focus ? focus->focused() : nullptr;
  if (!b) return std::nullopt;
  return b->object().name();
}

void LevelSession::tap() {
  const platform::ObjRef before = scene_root();
  platform::inject_tap(engine_->input());
  wait(kTapSeconds);
  follow_from(before);
}

void LevelSession::focus(bool hasFocus) {
  const platform::ObjRef before = scene_root();
  engine_->input().focus(hasFocus);
  wait(kUiSeconds);
  follow_from(before);
}

// --- Read-outs ---------------------------------------------------------------------------------

const GameAA& LevelSession::state() const {
  // A reference to the live process-wide state: copy a value before an action if it is to be
  // compared afterwards.
  return GameManager::AA();
}

std::string LevelSession::scene() const {
  return engine_->scenes().active_name();
}

LevelsManager* LevelSession::controller() const {
  platform::GameObject* o = engine_->world().find_with_tag(LevelsManager::kObjectName);
  return o ? o->get_component<LevelsManager>() : nullptr;
}

FinalManager* LevelSession::closing() const {
  return engine_->world().find_component<FinalManager>();
}

std::vector<std::string> LevelSession::shown_panels() const {
  std::vector<std::string> names;
  // Each table entry pairs a name with a member pointer, so a panel missing from the table is not
  // reported even while it is shown.
  if (const LevelsManager* c = controller())
    for (const auto& entry : kPanelFields)
      if (const platform::GameObject* p = (c->panels.*(entry.field)).get(); p && p->active_self())
        names.emplace_back(entry.name);
  return names;
}

std::vector<std::pair<std::string, std::string>> LevelSession::labels() const {
  std::vector<std::pair<std::string, std::string>> out;
  if (const LevelsManager* c = controller()) {
    // A label the scene does not have is left out rather than given as empty text, so look entries
    // up by name, not by position.
    for (const auto& entry : kLabelFields)
      if (const platform::Text* t = (c->labels.*(entry.field)).get()) out.emplace_back(entry.name, t->text());
  } else if (const FinalManager* f = closing()) {
    if (const platform::Text* t = f->totalStars.get()) out.emplace_back("totalStars", t->text());
    if (const platform::Text* t = f->totalMedals.get()) out.emplace_back("totalMedals", t->text());
  } else {
    // The intro and the story video: every text on screen, by its object's name.
    std::vector<platform::Text*> texts;
    for (const platform::GameObject* root : engine_->world().roots())
      if (root->active_self()) root->get_components_in_children(texts);
    // Object names need not be unique; a list of pairs keeps two texts whose objects share a name.
    for (const platform::Text* t : texts) out.emplace_back(t->object().name(), t->text());
  }
  return out;
}

int LevelSession::shown_stars() const {
  int shown = 0;
  if (const LevelsManager* c = controller())
    for (const platform::ObjRef& star : c->stars)
      if (const platform::GameObject* s = star.get(); s && s->active_self()) ++shown;
  return shown;
}

float LevelSession::time_scale() const {
  return engine_->world().clock().time_scale();
}

platform::Vec3 LevelSession::zada_position() const {
  // With no character in the scene the result is the origin, which by itself cannot be told from a
  // character standing there.
  const platform::GameObject* z = TileManager::zada.get();
  return z ? z->position() : platform::Vec3(0.0f);
}

platform::Vec3 LevelSession::revu_position() const {
  const platform::GameObject* r = TileManager::revu.get();
  return r ? r->position() : platform::Vec3(0.0f);
}

std::vector<std::string> LevelSession::sounds() const {
  return AudioManager::PlayedSounds(engine_->recording());
}

std::uint64_t LevelSession::frame() const {
  return engine_->world().clock().frame();
}

}  // namespace game
