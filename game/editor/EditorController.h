// EditorController: the editor scene's controller. It takes the finger (tap a slot to place the
// palette's kind, tap a conveyor or start tile of that kind again to turn it, drag to paint) and the
// keys (arrows move the cursor, number keys and [ ] pick from the palette, Enter or Space place,
// Delete take away, R turn, F raise, U or Ctrl+Z undo, Y or Ctrl+Y redo, P play; Tab hands the keys
// to the interface's buttons, where the focus ring walks them until Escape gives them back to the
// board; the "My levels" page has them while it is open), keeps the live
// proof of the level as it stands, and leads out: "Play it" in the real level scene, saving as a
// finished level or a draft, "My levels", and back to the game. Everything a player presses is a
// method here too, which the simulator and the tests call.
#pragma once

#include "game/editor/EditorBoardView.h"
#include "game/editor/EditorInterface.h"
#include "game/editor/EditorSession.h"
#include "game/editor/LiveProof.h"
#include "game/editor/PlayerLevels.h"
#include "game/state/GuestPlay.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/input/Subscription.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FocusNavigator;
}

namespace game::editor {

class PaintGesture;

class EditorController : public platform::Component {
 public:
  static constexpr std::string_view kObjectName = "EditorController";
  // The longest wait for a proof in tests and the simulator (a search is bounded well below it).
  static constexpr double kProofWaitSeconds = 30.0;
  // A drag is looked at every this many pixels along its way (a slot is tens of pixels across on
  // any screen), at most this many times a frame.
  static constexpr float kPaintSpacing = 4.0f;
  static constexpr int kMaxPaintSamples = 1024;

  EditorControls controls;
  platform::Ref<EditorBoardView> board;
  // content/levels, for a way back into a game that has no catalogue yet.
  std::filesystem::path levelsFolder;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // The palette.
  void select(Tool tool);
  // The kind's tool, placing that kind from now on (its direction, floor and fixedness).
  void select(const TileKind& kind);
  Tool selected_tool() const { return tool_; }
  // The selected tool as it places now: as it was last placed or turned.
  TileKind selected_kind() const;

  // Edits, each shown at once and proved again; the status line says why one did nothing.
  EditResult place(const TileKind& kind, Slot slot);
  // What a tap does: the selected kind, or a quarter turn where the slot holds it already.
  EditResult tap(Slot slot);
  EditResult remove(Slot slot);
  EditResult rotate(Slot slot);
  EditResult raise(Slot slot);
  bool undo();
  bool redo();
  void move_cursor(MoveDir dir);
  Slot cursor() const;

  // The level's own settings.
  void set_name(std::string name);
  void next_stage();
  void next_scenery();

  // The newest proof, and whether it is of the level as it stands now.
  const std::optional<ProofAnswer>& proof() const { return proof_; }
  bool proof_current() const;
  // Waits (the proof's own thread works) until the level as it stands is proved; whether it was.
  bool wait_for_proof(double seconds = kProofWaitSeconds);

  // Saves under the name field's name: finished (only when the level can be won) or as a draft.
  SaveOutcome save(SaveKind kind);
  // Plays the level as it stands in its level scene, from where the way out leads back here;
  // false (with the reason on the status line) when the level cannot be played.
  bool play();
  // Plays one of the player's levels, the level being edited staying as it is.
  bool play_document(const LevelDocument& document);
  // Back to the game's own levels.
  void leave();

  // The "My levels" page.
  void open_my_levels();
  void close_my_levels();
  bool my_levels_open() const;
  const std::vector<PlayerLevel>& my_levels() const { return levels_; }
  void play_listed(std::size_t index);
  void edit_listed(std::size_t index);
  void start_new_level();

  // The keys (and the gamepad) walk the buttons with the focus ring, not the board's cursor.
  bool keys_on_buttons() const;

  const std::string& status() const { return status_; }
  // A finger is down on the board: the view holds still under it.
  bool stroking() const { return strokeStart_.has_value(); }
  // How the last level played from here went (set on the way back).
  std::optional<GuestPlay::Outcome> lastPlay;

 private:
  void wire();
  void read_keys(const platform::Input& input);
  void key(const platform::KeyPress& press);
  // The key focus to the board's cursor, or the navigation to the focus on the buttons.
  void hand_keys();
  void stroke_began(platform::Vec2 at);
  void stroke_moved(platform::Vec2 at);
  void stroke_ended(platform::Vec2 at);
  void paint(Slot slot);
  void paint_at(platform::Vec2 at);
  void after_edit(const EditResult& result);
  void prove_if_changed();
  void take_proof();
  void refresh();
  void refresh_proof();
  void show_page();
  void say(std::string line) { status_ = std::move(line); }
  std::string text(std::string_view term) const;
  void come_back_from_play();
  // The level as it is played and saved: its name for the name field, a solution that wins it.
  Level level_to_play(const LevelDocument& document) const;

  std::unique_ptr<LiveProof> prover_;
  std::optional<ProofAnswer> proof_;
  std::uint64_t ticket_ = 0;                 // the newest proof asked for
  const LevelDraft* provedDraft_ = nullptr;  // ... of this draft
  std::uint64_t provedRevision_ = 0;         // ... at this revision
  // The session's palette, which outlives the scene (a level played from here and back).
  Tool& tool_ = EditorSession::current().palette.tool;
  std::array<TileKind, kToolCount>& kinds_ = EditorSession::current().palette.kinds;
  std::string status_;
  std::vector<PlayerLevel> levels_;
  std::size_t page_ = 0;
  // The stroke of the finger: where it went down, and whether it has left that slot.
  std::optional<Slot> strokeStart_;
  platform::Vec2 strokePoint_{0.0f};  // where the finger was at its last move
  bool painting_ = false;
  std::optional<Slot> lastPainted_;
  platform::Subscription began_, moved_, ended_, cancelled_;
  platform::Ref<platform::FocusNavigator> focus_;
  bool keysOnButtons_ = false;  // Tab took the keys to the buttons; Escape takes them back
};

}  // namespace game::editor
