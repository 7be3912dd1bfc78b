// The editor scene's controller (see EditorController.h).
#include "game/editor/EditorController.h"

#include "game/editor/EditorSession.h"
#include "game/editor/PaintGesture.h"
#include "game/level/HintPickups.h"
#include "game/level/LevelScene.h"
#include "game/level/LevelStartup.h"
#include "game/rules/Board.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/input/Input.h"
#include "platform/scene/Scenes.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace game::editor {

namespace {

using platform::KeyPress;

const platform::Colour kChosenTool{0.20f, 0.68f, 0.36f, 1.0f};
const platform::Colour kOtherTool{0.30f, 0.36f, 0.52f, 1.0f};
// Only a solvable level gets the won colour. Unsolvable and not playable share the lost one, and
// an unproven level keeps the open colour of a search still running.
const platform::Colour kVerdictWon{0.45f, 0.92f, 0.55f, 1.0f};
const platform::Colour kVerdictLost{1.0f, 0.55f, 0.45f, 1.0f};
const platform::Colour kVerdictOpen{0.97f, 0.97f, 1.0f, 1.0f};
constexpr int kMaxStars = 3;
constexpr double kMillisecondsPerSecond = 1000.0;

// refresh() comes through here every frame, so the label is written only when its text differs. An
// empty reference is skipped.
void set_text(const LabelRef& label, const std::string& text) {
  if (platform::Text* t = label.get(); t && t->text() != text) t->set_text(text);
}

void enable(const ButtonRef& button, bool on) {
  if (platform::Button* b = button.get()) b->set_interactable(on);
}

// Compares the object's own flag, so a hidden parent doesn't count as this object being off.
void show(const platform::ObjRef& object, bool on) {
  if (platform::GameObject* o = object.get(); o && o->active_self() != on) o->set_active(on);
}

// Filled stars come first: 2 gives two filled and one hollow. The loop bound keeps the result at
// three glyphs, whatever the count passed in.
std::string stars_text(int stars) {
  std::string out;
  for (int i = 0; i < kMaxStars; ++i) out += i < stars ? "\u2605" : "\u2606";
  return out;
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------------

void EditorController::Awake() {
  // The prover has to exist before Start(), whose prove_if_changed() submits to it without a
  // check.
  prover_ = std::make_unique<LiveProof>();
  come_back_from_play();
}

// Does nothing unless a guest play is under way. The played level is copied out of the game state
// before End() closes the play, because the win is recorded against that copy and not against the
// session's draft.
void EditorController::come_back_from_play() {
  if (!GuestPlay::Active()) return;
  const GameAA& guest = GameManager::AA();
  const std::optional<Level> played = guest.levels.empty() ? std::nullopt : std::optional<Level>(guest.levels.front());
  lastPlay = GuestPlay::End();
  if (!lastPlay || !played) return;
  if (!lastPlay->won) {
    say(text("editor.notWon"));
    return;
  }
  say(fmt::format("{} {} {}", text("editor.won"), lastPlay->bestMoves, stars_text(lastPlay->stars)));
  if (const auto levels = EditorSession::current().levels()) {
    std::string error;
    if (!levels->record_win(*played, lastPlay->bestMoves, lastPlay->stars, error)) {
      platform::log::error("{}", error);
      say(error);
    }
  }
}

void EditorController::Start() {
  auto& gesture = object().add_component<PaintGesture>();
  // A touch that begins on the interface is the interface's.
  gesture.accepts_down = [this](platform::Vec2 at) {
    // Without an interface service there is nothing to hit, so every touch goes to the board.
    const auto* ui = world().find_service<platform::Ui>();
    return !ui || ui->hit_element(at) == nullptr;
  };
  began_ = gesture.listen(gesture.began, [this](platform::Vec2 at) { stroke_began(at); });
  moved_ = gesture.listen(gesture.moved, [this](platform::Vec2 at) { stroke_moved(at); });
  ended_ = gesture.listen(gesture.ended, [this](platform::Vec2 at) { stroke_ended(at); });
  // A cancelled press closes its stroke but, unlike stroke_ended(), makes no tap, so a press that
  // never became painting leaves the level alone. The guard matters because a press that missed
  // every slot opened no stroke.
  cancelled_ = gesture.listen(gesture.cancelled, [this] {
    if (strokeStart_) EditorSession::current().draft().end_stroke();
    strokeStart_.reset();
    painting_ = false;
  });
  auto& focus = object().add_component<platform::FocusNavigator>();
  // Tab lands on Save, what a player leaving the board for the buttons most often wants.
  focus.preferred = [this]() -> platform::Button* { return my_levels_open() ? nullptr : controls.save.get(); };
  // Set before hand_keys(), which reaches the navigator through this reference to switch it on or
  // off.
  focus_ = focus.ref_as(&focus);
  hand_keys();
  // The field is filled before the first Update(), which copies the field's text into the session.
  // Left blank, it would wipe the name the session already has.
  if (platform::TextField* field = controls.name.get()) field->set_text(EditorSession::current().name);
  wire();
  prove_if_changed();
  refresh();
}

// Gives back the key focus that hand_keys() takes for this object.
void EditorController::OnDestroy() {
  if (auto* input = world().find_service<platform::Input>()) input->release_key_focus(object());
}

void EditorController::Update() {
  if (const auto* input = world().find_service<platform::Input>()) {
    // Back undoes one layer at a time: first it closes the level list, then it returns the keys
    // from the buttons to the board, and only then does it leave the editor.
    if (input->back_pressed()) {
      if (my_levels_open()) {
        close_my_levels();
      } else if (keysOnButtons_) {
        keysOnButtons_ = false;
      } else {
        leave();
      }
    }
    read_keys(*input);
  }
  // Comes after the keys are read, so a Tab or a closed panel in this frame changes who holds the
  // keys before the frame ends.
  hand_keys();
  if (platform::TextField* field = controls.name.get()) {
    EditorSession& session = EditorSession::current();
    // The field wins over the session every frame. Code that changes session.name for good must
    // set the field too, as set_name() and save() do, or the next Update() puts the old text back.
    if (field->text() != session.name) session.name = field->text();
  }
  // The submit comes before the take, so an answer to an older level may still be stored here;
  // proof_current() then refuses it because its ticket is no longer the newest.
  prove_if_changed();
  take_proof();
  refresh();
}

void EditorController::wire() {
  // Each listener keeps its own copy of this reference and looks it up when pressed, so a button
  // that outlives the controller does nothing. The helper itself holds it by reference and must
  // not be used after wire() returns.
  const platform::Ref<EditorController> self = ref_as(this);
  const auto on = [&self](const ButtonRef& button, auto action) {
    if (platform::Button* b = button.get())
      b->add_listener([self, action] {
        if (EditorController* c = self.get()) action(*c);
      });
  };
  // Button i stands for kTools[i], the same pairing refresh() uses to colour the buttons.
  for (std::size_t i = 0; i < kToolCount; ++i)
    on(controls.tools[i], [i](EditorController& c) { c.select(kTools[i].tool); });
  on(controls.rotate, [](EditorController& c) { c.rotate(c.cursor()); });
  on(controls.raise, [](EditorController& c) { c.raise(c.cursor()); });
  on(controls.undo, [](EditorController& c) { c.undo(); });
  on(controls.redo, [](EditorController& c) { c.redo(); });
  on(controls.leave, [](EditorController& c) { c.leave(); });
  on(controls.play, [](EditorController& c) { c.play(); });
  on(controls.save, [](EditorController& c) { c.save(SaveKind::Finished); });
  on(controls.saveDraft, [](EditorController& c) { c.save(SaveKind::Draft); });
  on(controls.myLevels, [](EditorController& c) { c.open_my_levels(); });
  on(controls.stage, [](EditorController& c) { c.next_stage(); });
  on(controls.scenery, [](EditorController& c) { c.next_scenery(); });
  MyLevelsControls& m = controls.myLevels_;
  on(m.close, [](EditorController& c) { c.close_my_levels(); });
  on(m.previous, [](EditorController& c) {
    if (c.page_ > 0) --c.page_;
    c.show_page();
  });
  on(m.next, [](EditorController& c) {
    // Turns the page only if the next one has a first entry. With 5 rows and 10 levels, page 1
    // gives 2 * 5 < 10, which is false, so it stays; an empty list stays on page 0.
    if ((c.page_ + 1) * kLevelRows < c.levels_.size()) ++c.page_;
    c.show_page();
  });
  on(m.fresh, [](EditorController& c) { c.start_new_level(); });
  for (std::size_t i = 0; i < kLevelRows; ++i) {
    // The index is worked out at the press from the page then showing, so the listeners needn't be
    // wired again when the page turns.
    on(m.rows[i].play, [i](EditorController& c) { c.play_listed(c.page_ * kLevelRows + i); });
    on(m.rows[i].edit, [i](EditorController& c) { c.edit_listed(c.page_ * kLevelRows + i); });
  }
}

// ---- the palette and the edits ------------------------------------------------------------------

void EditorController::select(Tool tool) {
  tool_ = tool;
  say("");
}

// Also stores the kind in its tool's slot of kinds_, so each tool keeps its own last kind and
// direction while others are in use.
void EditorController::select(const TileKind& kind) {
  select(kind.tool);
  kinds_[static_cast<std::size_t>(kind.tool)] = kind;
}

TileKind EditorController::selected_kind() const {
  return kinds_[static_cast<std::size_t>(tool_)];
}

// A successful edit clears the status line; a refused one shows the draft's reason.
void EditorController::after_edit(const EditResult& result) {
  say(result.changed ? std::string() : result.why);
}

// The kind is remembered for its tool even if the draft refuses the placement, but the selected
// tool stays as it was.
EditResult EditorController::place(const TileKind& kind, Slot slot) {
  kinds_[static_cast<std::size_t>(kind.tool)] = kind;
  const EditResult r = EditorSession::current().draft().place(kind, slot.x, slot.z);
  after_edit(r);
  return r;
}

// The cursor follows the tap. A directional tool tapped on a ground tile of its own kind turns
// that tile; in other cases the selected kind is placed.
EditResult EditorController::tap(Slot slot) {
  EditorSession& session = EditorSession::current();
  session.cursorX = slot.x;
  session.cursorZ = slot.z;
  // A negative ground index means the slot has no ground record, so it is tested before it is used
  // to index the tiles.
  const CellRecords c = session.draft().cell(slot.x, slot.z);
  if (tool_info(tool_).directional && c.ground >= 0 &&
      kind_of(session.draft().level().tiles[static_cast<std::size_t>(c.ground)]).tool == tool_)
    return rotate(slot);
  return place(selected_kind(), slot);
}

EditResult EditorController::remove(Slot slot) {
  const EditResult r = EditorSession::current().draft().remove(slot.x, slot.z);
  after_edit(r);
  return r;
}

EditResult EditorController::rotate(Slot slot) {
  LevelDraft& draft = EditorSession::current().draft();
  const EditResult r = draft.rotate(slot.x, slot.z);
  if (r.changed) {
    // New tiles of that kind face the way this one now does.
    const CellRecords c = draft.cell(slot.x, slot.z);
    // Read after the turn, to pick up the new direction. The index is used unchecked, which relies
    // on a turn that changed something leaving a ground record in the slot.
    const TileKind turned = kind_of(draft.level().tiles[static_cast<std::size_t>(c.ground)]);
    kinds_[static_cast<std::size_t>(turned.tool)].dir = turned.dir;
  }
  after_edit(r);
  return r;
}

EditResult EditorController::raise(Slot slot) {
  const EditResult r = EditorSession::current().draft().raise(slot.x, slot.z);
  after_edit(r);
  return r;
}

bool EditorController::undo() {
  const bool done = EditorSession::current().draft().undo();
  say(done ? std::string() : text("editor.nothingToUndo"));
  return done;
}

bool EditorController::redo() {
  const bool done = EditorSession::current().draft().redo();
  say(done ? std::string() : text("editor.nothingToRedo"));
  return done;
}

Slot EditorController::cursor() const {
  const EditorSession& session = EditorSession::current();
  return {session.cursorX, session.cursorZ};
}

// Up raises z and Down lowers it. MoveDir::None takes no step but still goes through the clamp.
void EditorController::move_cursor(MoveDir dir) {
  EditorSession& session = EditorSession::current();
  const EditArea a = session.draft().area();
  switch (dir) {
    case MoveDir::Left:
      --session.cursorX;
      break;
    case MoveDir::Right:
      ++session.cursorX;
      break;
    case MoveDir::Up:
      ++session.cursorZ;
      break;
    case MoveDir::Down:
      --session.cursorZ;
      break;
    case MoveDir::None:
      break;
  }
  // Stepping first and clamping after holds the cursor at the edge: with max_x 7, Right from 7
  // gives 8 and comes back to 7. It also pulls in a cursor that the area no longer covers.
  session.cursorX = std::clamp(session.cursorX, a.min_x, a.max_x);
  session.cursorZ = std::clamp(session.cursorZ, a.min_z, a.max_z);
}

void EditorController::read_keys(const platform::Input& input) {
  // Asked again before each key, because key() can hand the keys over midway: with Tab then X in
  // one frame, the X erases nothing.
  for (const KeyPress& press : input.keys()) {
    if (keys_on_buttons()) return;  // the rest of the frame's keys were meant for the buttons
    key(press);
  }
}

bool EditorController::keys_on_buttons() const {
  return keysOnButtons_ || my_levels_open();
}

// Works out the key owner afresh each frame from keys_on_buttons(), so whatever opens or closes
// the list needs no hand-over of its own. The navigator and the board's key focus are kept
// opposite: one has the keys when the other hasn't.
void EditorController::hand_keys() {
  const bool buttons = keys_on_buttons();
  if (platform::FocusNavigator* focus = focus_.get())
    if (focus->enabled() != buttons) focus->set_enabled(buttons);
  auto* input = world().find_service<platform::Input>();
  if (!input) return;
  if (buttons) {
    input->release_key_focus(object());
  } else {
    input->take_key_focus(object());
  }
}

void EditorController::key(const KeyPress& press) {
  const char32_t k = press.key;
  if (k >= U'0' && k <= U'9') {
    // Keys 1 to 9 give indices 0 to 8 and 0 gives index 9, so kTools must have at least ten
    // entries.
    const std::size_t index = k == U'0' ? 9 : static_cast<std::size_t>(k - U'1');
    select(kTools[index].tool);
    return;
  }
  // Takes tool_'s enum value as its position in kTools, so the two orders must agree. Adding n
  // keeps the sum from going negative: with ten tools, one step back from 0 is (0 - 1 + 10) % 10 =
  // 9.
  const auto step_tool = [this](int by) {
    const int n = static_cast<int>(kToolCount);
    select(kTools[static_cast<std::size_t>((static_cast<int>(tool_) + by + n) % n)].tool);
  };
  switch (k) {
    case KeyPress::kUp:
      move_cursor(MoveDir::Up);
      break;
    case KeyPress::kDown:
      move_cursor(MoveDir::Down);
      break;
    case KeyPress::kLeft:
      move_cursor(MoveDir::Left);
      break;
    case KeyPress::kRight:
      move_cursor(MoveDir::Right);
      break;
    case U'[':
      step_tool(-1);
      break;
    case U']':
      step_tool(1);
      break;
    case KeyPress::kEnter:
    case U' ':
      tap(cursor());
      break;
    case KeyPress::kTab:
      keysOnButtons_ = true;
      break;
    case KeyPress::kDelete:
    case KeyPress::kBackspace:
    case U'X':
      remove(cursor());
      break;
    case U'R':
      rotate(cursor());
      break;
    case U'F':
      raise(cursor());
      break;
    case U'U':
      undo();
      break;
    case U'Z':
      // Z alone does nothing; with Ctrl it undoes, and with Ctrl and Shift it redoes. U and Y work
      // without a modifier.
      if (press.ctrl) press.shift ? redo() : undo();
      break;
    case U'Y':
      redo();
      break;
    case U'P':
      play();
      break;
    default:
      break;
  }
}

// A press that hits no slot sets no start, and the moved and ended handlers then ignore the rest
// of it. Nothing is edited yet: whether this is a tap or a painting stroke depends on where the
// pointer goes next.
void EditorController::stroke_began(platform::Vec2 at) {
  const EditorBoardView* view = board.get();
  const std::optional<Slot> slot = view ? view->slot_at(at) : std::nullopt;
  if (!slot) return;
  strokeStart_ = slot;
  strokePoint_ = at;
  painting_ = false;
  lastPainted_.reset();
  // Has to be matched by end_stroke(), which both the ended and the cancelled handlers call.
  EditorSession::current().draft().begin_stroke();
}

// Skips a slot painted just before, since neighbouring samples often fall on the same one; coming
// back to it after another slot paints it again. Refusals are kept quiet by finding the word
// "nothing" in the draft's reason, so the wording of those reasons matters here.
void EditorController::paint(Slot slot) {
  if (lastPainted_ == slot) return;
  lastPainted_ = slot;
  EditorSession& session = EditorSession::current();
  session.cursorX = slot.x;
  session.cursorZ = slot.z;
  const EditResult r = tool_ == Tool::Erase ? session.draft().remove(slot.x, slot.z)
                                            : session.draft().place(selected_kind(), slot.x, slot.z);
  // Painting over what is there already is no fault worth a line.
  if (r.changed || r.why.find("nothing") == std::string::npos) after_edit(r);
}

void EditorController::stroke_moved(platform::Vec2 at) {
  if (!strokeStart_) return;
  // The finger may cross several slots between two frames: every slot under the way it went is
  // painted, so a quick drag leaves no gaps.
  const platform::Vec2 from = strokePoint_;
  strokePoint_ = at;
  // If the spacing were 20, a move of 50 pixels would give ceil(2.5) = 3 samples, at one third,
  // two thirds and the end. No movement still gives one sample, and past the upper limit the
  // samples lie further apart.
  const int samples =
      std::clamp(static_cast<int>(std::ceil(glm::distance(from, at) / kPaintSpacing)), 1, kMaxPaintSamples);
  // Starts at 1 because the point at 0 was the last sample of the previous move, or the press
  // itself.
  for (int i = 1; i <= samples; ++i) paint_at(glm::mix(from, at, static_cast<float>(i) / static_cast<float>(samples)));
}

void EditorController::paint_at(platform::Vec2 at) {
  const EditorBoardView* view = board.get();
  const std::optional<Slot> slot = view ? view->slot_at(at) : std::nullopt;
  if (!slot) return;
  // Until the pointer reaches another slot nothing is painted, so a slightly shaky press still
  // ends as a tap. On the first other slot the start slot is painted first, keeping the order of
  // the stroke.
  if (!painting_ && *slot == *strokeStart_) return;
  if (!painting_) {
    painting_ = true;
    paint(*strokeStart_);
  }
  paint(*slot);
}

// A press that never left its slot becomes a tap on the slot where it began, not on the release
// point. The tap comes before end_stroke(), so its edit belongs to the stroke.
void EditorController::stroke_ended(platform::Vec2 at) {
  if (!strokeStart_) return;
  (void)at;
  if (!painting_) tap(*strokeStart_);
  EditorSession::current().draft().end_stroke();
  strokeStart_.reset();
  painting_ = false;
}

// ---- the level's settings -----------------------------------------------------------------------

void EditorController::set_name(std::string name) {
  // Session and field change together, otherwise Update() would copy the field's old text back
  // over the new name.
  EditorSession::current().name = name;
  if (platform::TextField* field = controls.name.get()) field->set_text(name);
}

// The level's name carries both title and scene, so changing the stage means writing the name
// again with the same title. After the last scene comes the first, and a scene not in the list
// also leads to the first.
void EditorController::next_stage() {
  LevelDraft& draft = EditorSession::current().draft();
  const std::string_view scene = scene_of(draft.level().name);
  std::size_t next = 0;
  for (std::size_t i = 0; i < kPlayerLevelScenes.size(); ++i)
    if (kPlayerLevelScenes[i] == scene) next = (i + 1) % kPlayerLevelScenes.size();
  after_edit(draft.set_name(player_level_name(title_of(draft.level().name), kPlayerLevelScenes[next])));
}

void EditorController::next_scenery() {
  LevelDraft& draft = EditorSession::current().draft();
  const auto count = static_cast<std::int32_t>(EnumNames<EnvType>::names.size());
  // Wraps after the last value: with four names, 3 goes to (3 + 1) % 4 = 0. This reaches every
  // scenery only while the enum runs from 0 without gaps.
  const auto next = static_cast<EnvType>((enum_value(draft.level().environment) + 1) % count);
  after_edit(draft.set_environment(next));
}

// ---- the proof ----------------------------------------------------------------------------------

bool EditorController::proof_current() const {
  const LevelDraft& draft = EditorSession::current().draft();
  // The answer's revision field holds the ticket it was submitted under, not the draft's revision.
  // Draft address and draft revision are compared as well, so an edit made since the submit, or a
  // switch to another draft with an equal revision number, makes the proof stale.
  return proof_ && proof_->revision == ticket_ && provedDraft_ == &draft && provedRevision_ == draft.revision();
}

void EditorController::prove_if_changed() {
  const LevelDraft& draft = EditorSession::current().draft();
  if (ticket_ > 0 && provedDraft_ == &draft && provedRevision_ == draft.revision()) return;
  provedDraft_ = &draft;
  provedRevision_ = draft.revision();
  // The ticket goes up before the submit, so from here on any earlier answer fails
  // proof_current().
  prover_->submit(++ticket_, draft.level());
}

// When no answer is ready the old one stays in place, so users of proof_ must ask proof_current()
// first.
void EditorController::take_proof() {
  if (std::optional<ProofAnswer> answer = prover_->take()) proof_ = std::move(answer);
}

// Holds up the calling thread until the prover answers or the time is up. True means that proof_
// now belongs to the draft as it stands, which save() relies on before reading it.
bool EditorController::wait_for_proof(double seconds) {
  prove_if_changed();
  const auto limit = std::chrono::duration<double>(seconds);
  if (!prover_->wait(std::chrono::duration_cast<std::chrono::milliseconds>(limit))) return false;
  take_proof();
  return proof_current();
}

// ---- ways out -----------------------------------------------------------------------------------

Level EditorController::level_to_play(const LevelDocument& document) const {
  // Works on a copy, so neither the new name nor replaced hints reach the document. The title is
  // the session's name, or the level's own if that is empty; a scene outside the player scenes
  // gives way to the first of them.
  Level level = document.level;
  const std::string& name = EditorSession::current().name;
  const std::string_view scene = scene_of(level.name);
  const bool known = std::find(kPlayerLevelScenes.begin(), kPlayerLevelScenes.end(), scene) != kPlayerLevelScenes.end();
  const std::string title = name.empty() ? std::string(title_of(level.name)) : name;
  level.name = player_level_name(title, known ? scene : kPlayerLevelScenes.front());
  // The hints replay a solution that wins the level as it stands.
  const ProofAnswer check = LiveProof::prove(0, level);
  // Hints that already win are kept along with their target. Otherwise the found path replaces
  // them and sets the target to its length: a path of 12 moves gives 12 hints and a target of 12.
  if (check.solvable() && !check.solutionWins) {
    level.hints.clear();
    for (const MoveDir d : check.path) level.hints.push_back(hint{d});
    level.targetMoves = static_cast<std::int32_t>(level.hints.size());
  }
  return level;
}

SaveOutcome EditorController::save(SaveKind kind) {
  EditorSession& session = EditorSession::current();
  const std::optional<PlayerLevels> levels = session.levels();
  if (!levels) {
    SaveOutcome none{{}, text("editor.noFolder")};
    say(none.error);
    return none;
  }
  if (session.name.empty()) {
    // An empty name gets a free one, and the field is set with it so that the next Update()
    // doesn't empty it again.
    session.name = levels->free_name();
    if (platform::TextField* field = controls.name.get()) field->set_text(session.name);
  }
  LevelDraft& draft = session.draft();
  // Only a finished save waits for the proof; a draft save skips it. If the wait runs out, the
  // draft keeps its solution and the save still goes ahead, leaving the outcome to PlayerLevels.
  if (kind == SaveKind::Finished && wait_for_proof() && proof_->solvable() && !proof_->solutionWins)
    draft.set_solution(proof_->path);  // the target the file gets, shown here too
  const SaveOutcome outcome = levels->save(draft.document(), session.name, kind, session.source);
  if (!outcome.ok()) {
    say(outcome.error);
    return outcome;
  }
  // Kept only after a successful save, so the next save passes this file as its source; a failed
  // one leaves the earlier source.
  session.source = outcome.file;
  std::error_code ec;
  // The error-code form doesn't throw when no relative path can be made; the message then shows
  // the full path.
  const std::filesystem::path shown = std::filesystem::relative(outcome.file, *session.data_folder(), ec);
  say(fmt::format("{} {}", text("editor.saved"), (ec ? outcome.file : shown).generic_string()));
  return outcome;
}

// Everything that can refuse is checked before the game's state is touched, so on failure the
// editor stays as it was, with the reason on its status line.
bool EditorController::play_document(const LevelDocument& document) {
  const Level level = level_to_play(document);
  // Built only as a trial: the board is dropped and just its success or reason is used.
  rules::BoardError why;
  if (!rules::build_board(level, &why)) {
    say(why.path + ": " + why.reason);
    return false;
  }
  auto* scenes = world().find_service<platform::Scenes>();
  const std::string scene(scene_of(level.name));
  if (!scenes || !scenes->has_scene(scene)) {
    say(fmt::format("no level scene \"{}\" in this game", scene));
    return false;
  }
  // Filed under the name level_to_play() made, which can differ from the document's, since that is
  // the name the level is played under.
  if (auto* pickups = world().find_service<HintPickupTable>()) pickups->set(level.name, document.authoring.hintPickups);
  // Begins before the scene is loaded, so that the guest level is in place when the scene starts.
  GuestPlay::Begin(level, std::string(kEditorSceneName), document.authoring.tutorial);
  scenes->load(scene);
  return true;
}

// The P key comes here whatever state the Play button is in, so play_document() makes its own
// checks and doesn't lean on the live proof.
bool EditorController::play() {
  return play_document(EditorSession::current().draft().document());
}

// Nothing is saved on the way out. Without a scene service, or without a device once there is a
// catalogue, the call does nothing.
void EditorController::leave() {
  auto* scenes = world().find_service<platform::Scenes>();
  if (!scenes) return;
  const GameAA& aa = GameManager::AA();
  if (aa.levels.empty() && scenes->has_scene(0)) {
    // No catalogue yet (the game started in the editor): the intro sets the game up.
    scenes->load(0);
    return;
  }
  auto* device = world().find_service<platform::Device>();
  if (device) enter_current_level(*scenes, *device, levelsFolder, world().find_service<platform::Localization>());
}

// ---- My levels ----------------------------------------------------------------------------------

bool EditorController::my_levels_open() const {
  // The panel's own active flag is the only record of the list being open, so there is no second
  // flag to keep in step.
  const platform::GameObject* panel = controls.myLevels_.panel.get();
  return panel && panel->active_self();
}

void EditorController::open_my_levels() {
  const std::optional<PlayerLevels> levels = EditorSession::current().levels();
  if (!levels) {
    say(text("editor.noFolder"));
    return;
  }
  // The list is read once, at opening. Paging, playing and editing work on this copy, so later
  // changes in the folder show up only when the list is opened again.
  levels_ = levels->list();
  page_ = 0;
  set_text(controls.myLevels_.folder, levels->folder().string());
  show(controls.myLevels_.panel, true);
  show_page();
}

void EditorController::close_my_levels() {
  show(controls.myLevels_.panel, false);
}

void EditorController::show_page() {
  const MyLevelsControls& m = controls.myLevels_;
  for (std::size_t i = 0; i < kLevelRows; ++i) {
    // With 5 rows and 12 levels, page 2 starts at index 10: two rows are filled and the other
    // three hidden.
    const std::size_t index = page_ * kLevelRows + i;
    const LevelRow& row = m.rows[i];
    show(row.row, index < levels_.size());
    if (index >= levels_.size()) continue;
    const PlayerLevel& entry = levels_[index];
    set_text(row.name, entry.draft ? fmt::format("{}  ({})", entry.name, text("editor.draft")) : entry.name);
    std::string detail;
    // An entry without a document shows its error, one with a negative optimum counts as
    // unsolvable, and the rest show their optimum, followed by the player's best if there is one.
    if (!entry.document) {
      detail = entry.error;
    } else if (entry.optimum < 0) {
      detail = text("editor.unsolvable");
    } else {
      detail = fmt::format("{} {}", text("editor.optimum"), entry.optimum);
      if (entry.bestMoves)
        detail += fmt::format("   {} {} {}", text("editor.best"), *entry.bestMoves, stars_text(entry.stars));
    }
    set_text(row.detail, detail);
    // Only Play is switched off for a broken or unsolvable entry. Edit stays on, as edit_listed()
    // can try the file again and an unsolvable level can be repaired.
    enable(row.play, entry.document && entry.optimum >= 0);
  }
  // Rounds up: 12 levels in 5 rows give (12 + 4) / 5 = 3 pages. The minimum of one makes an empty
  // list read "1 / 1".
  const std::size_t pages = std::max<std::size_t>(1, (levels_.size() + kLevelRows - 1) / kLevelRows);
  set_text(m.page, fmt::format("{} / {}", page_ + 1, pages));
  enable(m.previous, page_ > 0);
  enable(m.next, page_ + 1 < pages);
  show(m.empty.get() ? m.empty.get()->object().ref() : platform::ObjRef{}, levels_.empty());
}

void EditorController::play_listed(std::size_t index) {
  if (index >= levels_.size() || !levels_[index].document) return;
  // Played under its own name, not the name field's.
  EditorSession& session = EditorSession::current();
  // level_to_play() takes its title from the session, so the listed name is lent to it for this
  // one call. It is put back before returning, so Update() never sees the difference.
  const std::string kept = session.name;
  session.name = levels_[index].name;
  play_document(*levels_[index].document);
  session.name = kept;
}

void EditorController::edit_listed(std::size_t index) {
  if (index >= levels_.size()) return;
  EditorSession& session = EditorSession::current();
  const PlayerLevel& entry = levels_[index];
  // An entry that was read when the list opened is used as it is; one that failed is read from its
  // file again. If that fails too, the list stays open with the reason shown.
  if (entry.document) {
    session.open(*entry.document, entry.file, entry.name);
  } else if (const std::string why = session.open_file(entry.file); !why.empty()) {
    say(why);
    return;
  }
  set_name(session.name);
  close_my_levels();
  say("");
}

void EditorController::start_new_level() {
  EditorSession::current().start_new();
  // With the name empty, the next save picks a free one.
  set_name("");
  close_my_levels();
}

// ---- what the interface shows -------------------------------------------------------------------

std::string EditorController::text(std::string_view term) const {
  // Without a localization service the term itself is shown.
  const auto* texts = world().find_service<platform::Localization>();
  return texts ? texts->translate(term) : std::string(term);
}

void EditorController::refresh_proof() {
  const EditorControls& c = controls;
  // Everything below shows a result only while the proof fits the draft; after an edit the panel
  // goes back to searching until the new answer arrives.
  const bool current = proof_current();
  std::string verdict = "editor.searching";
  platform::Colour colour = kVerdictOpen;
  if (current) {
    switch (proof_->verdict) {
      case Verdict::Solvable:
        verdict = "editor.solvable";
        colour = kVerdictWon;
        break;
      case Verdict::Unsolvable:
        verdict = "editor.unsolvable";
        colour = kVerdictLost;
        break;
      case Verdict::Unproven:
        verdict = "editor.unproven";
        break;
      case Verdict::NotPlayable:
        verdict = "editor.notPlayable";
        colour = kVerdictLost;
        break;
    }
  }
  set_text(c.verdict, text(verdict));
  if (platform::Text* t = c.verdict.get()) t->set_colour(colour);
  const LevelDraft& draft = EditorSession::current().draft();
  const bool solved = current && proof_->solvable();
  const bool searched = current && proof_->verdict != Verdict::NotPlayable;
  // The numbers the proof has, one a line from the top.
  std::vector<std::string> lines;
  if (solved) {
    // If the stored solution doesn't win, the optimum is shown as the target, because a finished
    // save and a play from the editor put the found path in its place.
    const int target = proof_->solutionWins ? draft.level().targetMoves : proof_->optimum;
    lines.push_back(fmt::format("{} {}", text("editor.optimum"), proof_->optimum));
    lines.push_back(fmt::format("{} {}", text("Target"), target));
  }
  if (searched) {
    lines.push_back(fmt::format("{} {}", text("editor.liveStates"), proof_->liveStates));
    if (proof_->deadEndShare)
      lines.push_back(fmt::format("{} {:.0f} %", text("editor.deadEnds"), *proof_->deadEndShare * 100.0));
    lines.push_back(fmt::format("{:.1f} ms", proof_->seconds * kMillisecondsPerSecond));
  }
  // Fits the lines to the labels: missing ones become empty strings, which clears old numbers, and
  // surplus ones are dropped. A solved level with a dead-end share has five lines, any other
  // fewer.
  lines.resize(c.proofLines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) set_text(c.proofLines[i], lines[i]);
  set_text(c.problem, current && proof_->verdict == Verdict::NotPlayable ? proof_->problem : std::string());
  const bool saving = EditorSession::current().data_folder().has_value();
  // An unsolvable or unproven level may still be played. A finished save needs a solvable proof
  // and a data folder, while a draft save needs only the folder.
  enable(c.play, current && proof_->verdict != Verdict::NotPlayable);
  enable(c.save, saving && solved);
  enable(c.saveDraft, saving);
  enable(c.myLevels, saving);
}

void EditorController::refresh() {
  const EditorControls& c = controls;
  for (std::size_t i = 0; i < kToolCount; ++i)
    if (platform::Button* b = c.tools[i].get())
      if (platform::Image* face = b->image()) face->set_colour(kTools[i].tool == tool_ ? kChosenTool : kOtherTool);
  const LevelDraft& draft = EditorSession::current().draft();
  enable(c.undo, draft.can_undo());
  enable(c.redo, draft.can_redo());
  const std::string_view scene = scene_of(draft.level().name);
  // Stages are shown counting from 1, so index 0 reads as stage 1; so does a scene that isn't in
  // the list.
  std::size_t stage = 0;
  for (std::size_t i = 0; i < kPlayerLevelScenes.size(); ++i)
    if (kPlayerLevelScenes[i] == scene) stage = i;
  set_text(c.stageValue, fmt::format("{} {}", text("Stage"), stage + 1));
  set_text(c.sceneryValue, fmt::format("{} {}", text("editor.scenery"), enum_value(draft.level().environment) + 1));
  if (platform::TextField* field = c.name.get()) field->placeholder = text("editor.name");
  set_text(c.status, status_);
  refresh_proof();
}

}  // namespace game::editor
