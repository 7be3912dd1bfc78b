// The editor's interface, built in code (see EditorInterface.h).
#include "game/editor/EditorInterface.h"

#include "game/editor/PlayerLevels.h"
#include "game/level/LevelIcons.h"
#include "game/level/LevelLayout.h"
#include "game/level/UiKit.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenCover.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"

#include <fmt/format.h>

#include <optional>

namespace game::editor {

namespace {

using platform::GameObject;
using platform::TextAlign;
using platform::Vec2;
using platform::World;

// Creates the editor's whole interface on one canvas and hands back references to the parts that
// change or are pressed. build_editor_interface sets up the canvas and the strips the board keeps
// clear of, then calls one builder for each region, and each builder fills its own fields of the
// same EditorControls. Where the two screen shapes differ, an element is placed twice: the
// creating call takes the landscape position and size, arrange the portrait ones, so a change to
// one layout often needs its twin changed. Labels whose text depends on the level start empty, and
// no press handler is attached here.
constexpr Vec2 kTopLeft{0.0f, 1.0f};
constexpr Vec2 kBottomLeft{0.0f, 0.0f};
// Anchored at half the bar's height, so a positive y goes above the middle and a negative one
// below it; the portrait top bar uses that to hold two rows.
constexpr Vec2 kBarLeft{0.0f, 0.5f};
constexpr Vec2 kBarRight{1.0f, 0.5f};

// Landscape: the palette left of the board and the proof right of it; portrait: the proof under
// the top bar and the palette over the bottom bar. Canvas units.
constexpr float kTopBar = 120.0f;
// Taller than the landscape bar because the status line moves to a second row under the name,
// stage and scenery.
constexpr float kPortraitTopBar = 200.0f;
constexpr float kBottomBar = 120.0f;
constexpr float kPortraitBottomBar = 130.0f;
// Built from the bar's height so that the palette follows it: 120 + 20 puts its lower edge at y =
// 140.
constexpr Vec2 kPaletteAt{20.0f, kBottomBar + 20.0f};
constexpr Vec2 kPaletteSize{300.0f, 820.0f};
constexpr Vec2 kPortraitPaletteSize{1040.0f, 230.0f};
constexpr Vec2 kPortraitPaletteAt{20.0f, kPortraitBottomBar + 10.0f};
// An offset from the top right corner, hence both parts negative: the panel starts at y = -(120 +
// 20) = -140, and at -(200 + 10) = -210 in portrait.
constexpr Vec2 kProofAt{-20.0f, -(kTopBar + 20.0f)};
constexpr Vec2 kProofSize{440.0f, 820.0f};
constexpr Vec2 kPortraitProofAt{-20.0f, -(kPortraitTopBar + 10.0f)};
constexpr Vec2 kPortraitProofSize{1040.0f, 410.0f};
// What the board keeps clear of on each side.
constexpr float kLeftCover = kPaletteAt.x + kPaletteSize.x + 20.0f;
// The panel's width with 20 units on either side, 440 + 40 = 480; the left cover adds up the same
// way to 20 + 300 + 20 = 340.
constexpr float kRightCover = kProofSize.x + 40.0f;
// The stack from the top edge down: bar 200, gap 10, proof panel 410, gap 10, together 630.
constexpr float kPortraitTopCover = kPortraitTopBar + 10.0f + kPortraitProofSize.y + 10.0f;
// The palette's offset already contains the bottom bar, so the bar must not be added again: 140 +
// 230 + 10 = 380.
constexpr float kPortraitBottomCover = kPortraitPaletteAt.y + kPortraitPaletteSize.y + 10.0f;

// The palette's buttons: two columns on landscape screens, eight on portrait ones.
constexpr Vec2 kToolSize{135.0f, 95.0f};
// A step has to exceed the button's size or neighbours overlap; this one leaves 13 units across
// and 6 down. Eight rows end at 10 + 7 * 101 + 95 = 812 of the panel's 820, so sixteen tools fit
// and a seventeenth would fall outside.
constexpr Vec2 kToolStep{148.0f, 101.0f};
constexpr Vec2 kPortraitToolSize{120.0f, 100.0f};
// Eight columns end at 10 + 7 * 128 + 120 = 1026 of 1040 and two rows at 10 + 108 + 100 = 218 of
// 230, so portrait has room for sixteen tools too.
constexpr Vec2 kPortraitToolStep{128.0f, 108.0f};
constexpr float kToolMargin = 10.0f;
constexpr float kToolCaption = 22.0f;
constexpr float kKeyCaption = 22.0f;

constexpr Vec2 kEditButton{220.0f, 90.0f};
constexpr float kEditStep = 240.0f;
constexpr Vec2 kPortraitEditButton{190.0f, 90.0f};
// Five buttons span 4 * 205 + 190 = 1010 units, a little less than the 1040 of the portrait
// panels.
constexpr float kPortraitEditStep = 205.0f;

constexpr Vec2 kProofButton{400.0f, 95.0f};
constexpr float kProofButtonStep = 110.0f;
constexpr Vec2 kPortraitProofButton{240.0f, 90.0f};
// Four buttons side by side end at 20 + 3 * 255 + 240 = 1025 of the panel's 1040 units.
constexpr float kPortraitProofButtonStep = 255.0f;
constexpr Vec2 kProofLine{400.0f, 46.0f};
constexpr float kProofLineStep = 46.0f;
constexpr float kProofFont = 32.0f;
constexpr float kVerdictFont = 40.0f;
constexpr float kPortraitCaption = 30.0f;  // the captions of the narrower portrait buttons
constexpr float kStatusFont = 28.0f;

constexpr Vec2 kMyLevelsSize{1400.0f, 900.0f};
constexpr Vec2 kPortraitMyLevelsSize{1000.0f, 1400.0f};
constexpr float kRowTop = 170.0f;
// The fifth row's detail line ends at 170 + 4 * 125 + 110 = 780, exactly where the buttons at the
// foot of the 900 unit page begin. A larger step or a sixth row would run into them.
constexpr float kRowStep = 125.0f;
// Larger because Play and Edit go under the row's text here: the last pair ends at 170 + 4 * 220 +
// 200 = 1250, and the foot buttons begin at 1280.
constexpr float kPortraitRowStep = 220.0f;
constexpr Vec2 kRowButton{200.0f, 80.0f};

const platform::Colour kPaletteBack{0.08f, 0.10f, 0.18f, 0.86f};
const platform::Colour kFieldColour{0.18f, 0.22f, 0.34f, 1.0f};

// An invisible strip along one edge of the screen that the board keeps clear of.
void cover(World& world, GameObject& canvas, platform::ScreenEdge edge, float size, float portraitSize) {
  GameObject& o = world.create("EditorCover", &canvas);
  auto& rect = o.add_component<platform::RectTransform>();
  const bool across = edge == platform::ScreenEdge::Top || edge == platform::ScreenEdge::Bottom;
  // The top and right edges are 1 in anchor space, the bottom and left ones 0. The same number is
  // used as the pivot, which makes the strip grow inwards from its edge.
  const float at = (edge == platform::ScreenEdge::Top || edge == platform::ScreenEdge::Right) ? 1.0f : 0.0f;
  if (across) {
    // The anchors already span the full width, so the size delta is zero along it and gives only
    // the thickness.
    rect.set_anchors({0.0f, at}, {1.0f, at});
    rect.set_pivot({0.5f, at});
    rect.set_size_delta({0.0f, size});
  } else {
    rect.set_anchors({at, 0.0f}, {at, 1.0f});
    rect.set_pivot({at, 0.5f});
    rect.set_size_delta({size, 0.0f});
  }
  o.add_component<platform::ScreenCover>().edge = edge;
  // The zero stays on the stretched axis in portrait too. A portrait thickness of 0, as the two
  // sides have, leaves a strip that takes nothing from the board.
  arrange(o, Vec2(0.0f), across ? Vec2(0.0f, portraitSize) : Vec2(portraitSize, 0.0f));
}

// A text button whose caption follows it to its portrait size.
ButtonRef button(World& world, std::string name, GameObject& parent, Vec2 anchor, Vec2 at, Vec2 size,
                 const platform::Colour& colour, std::string_view term, Vec2 portraitAt, Vec2 portraitSize) {
  // The name is needed again below to find the caption, so it must not be moved into this call.
  platform::Button& b = ui::text_button(world, name, parent, anchor, at, size, colour, term);
  b.click_sound = "Click";
  arrange(b.object(), portraitAt, portraitSize);
  // Relies on the caption being named after the button. The smaller font is set only where the
  // button gets narrower: 240 against 400 does, while a row's 200 against 200 keeps its font.
  if (GameObject* caption = b.object().find_descendant(name + "Caption"))
    arrange(*caption, Vec2(0.0f), portraitSize,
            portraitSize.x < size.x ? std::optional<float>(kPortraitCaption) : std::nullopt);
  return b.ref_as(&b);
}

LabelRef text_ref(platform::Text& t) {
  return t.ref_as(&t);
}

ButtonRef button_ref(platform::Button& b) {
  return b.ref_as(&b);
}

void build_top_bar(World& world, GameObject& canvas, EditorControls& c) {
  GameObject& bar = ui::bar(world, "EditorTopBar", canvas, true, kTopBar, palette::kBar);
  arrange(bar, Vec2(0.0f), Vec2(0.0f, kPortraitTopBar));
  // The name: a text field on a panel of its own.
  GameObject& field =
      ui::panel(world, "EditorNameField", bar, kBarLeft, Vec2(40.0f, 0.0f), Vec2(520.0f, 84.0f), kFieldColour);
  arrange(field, Vec2(30.0f, 45.0f), Vec2(600.0f, 80.0f));
  platform::Text& shown = ui::label(world, "EditorNameText", field, ui::kCentre, Vec2(0.0f), Vec2(490.0f, 70.0f), "",
                                    ui::kBodySize, palette::kText, TextAlign::Left);
  arrange(shown.object(), Vec2(0.0f), Vec2(570.0f, 70.0f));
  auto& name = field.add_component<platform::TextField>();
  name.max_length = kMaxNameLength;
  // Ties the field to the label inside its panel; the label is 30 units narrower than the panel in
  // both layouts, which leaves a margin at each end.
  name.label = text_ref(shown);
  c.name = name.ref_as(&name);

  // Makes a panel that is button and display at once: the label fills the face and starts empty,
  // and the references go out through the last two parameters.
  const auto valued = [&](const char* id, Vec2 at, Vec2 size, Vec2 portraitAt, Vec2 portraitSize, ButtonRef& b,
                          LabelRef& value) {
    GameObject& face = ui::panel(world, id, bar, kBarLeft, at, size, palette::kNeutral);
    arrange(face, portraitAt, portraitSize);
    auto& pressed = face.add_component<platform::Button>();
    pressed.click_sound = "Click";
    b = pressed.ref_as(&pressed);
    platform::Text& t = ui::label(world, std::string(id) + "Value", face, ui::kCentre, Vec2(0.0f), size, "",
                                  ui::kCaptionSize, platform::kWhite, TextAlign::Center);
    arrange(t.object(), Vec2(0.0f), portraitSize);
    value = text_ref(t);
  };
  // Each element starts 20 units after the one before: 40 + 520 + 20 = 580, then 580 + 220 + 20 =
  // 820. Widening the name field means moving both settings.
  valued("EditorStageButton", Vec2(580.0f, 0.0f), Vec2(220.0f, 84.0f), Vec2(650.0f, 45.0f), Vec2(190.0f, 80.0f),
         c.stage, c.stageValue);
  valued("EditorSceneryButton", Vec2(820.0f, 0.0f), Vec2(260.0f, 84.0f), Vec2(860.0f, 45.0f), Vec2(190.0f, 80.0f),
         c.scenery, c.sceneryValue);
  platform::Text& status = ui::label(world, "EditorStatus", bar, kBarRight, Vec2(-40.0f, 0.0f), Vec2(760.0f, 84.0f), "",
                                     kStatusFont, palette::kGold, TextAlign::Right);
  arrange(status.object(), Vec2(-30.0f, -50.0f), Vec2(1020.0f, 70.0f));
  c.status = text_ref(status);
}

void build_palette(World& world, GameObject& canvas, EditorControls& c) {
  GameObject& box = ui::panel(world, "EditorPalette", canvas, kBottomLeft, kPaletteAt, kPaletteSize, kPaletteBack);
  arrange(box, kPortraitPaletteAt, kPortraitPaletteSize);
  // The index ties kTools[i] to c.tools[i] and to the digit on the face, (i + 1) % 10, which is 1
  // for the first tool and 0 for the tenth. Reordering kTools therefore moves buttons and digits
  // together.
  for (std::size_t i = 0; i < kToolCount; ++i) {
    const ToolInfo& info = kTools[i];
    // Remainder and whole-number division are taken before the cast, or the rows would come out as
    // fractions. Index 5 is column 1, row 2, at (158, -212); in portrait it is column 5, row 0, at
    // (650, -10).
    const float col = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
    const float pcol = static_cast<float>(i % 8), prow = static_cast<float>(i / 8);
    const Vec2 at(kToolMargin + col * kToolStep.x, -(kToolMargin + row * kToolStep.y));
    const Vec2 portraitAt(kToolMargin + pcol * kPortraitToolStep.x, -(kToolMargin + prow * kPortraitToolStep.y));
    // The tool's name goes into the object's name and into the caption's term, so renaming a tool
    // in kTools also changes which text is looked up.
    const std::string id = fmt::format("EditorTool.{}", info.name);
    GameObject& face = ui::panel(world, id, box, kTopLeft, at, kToolSize, palette::kNeutral);
    arrange(face, portraitAt, kPortraitToolSize);
    auto& pressed = face.add_component<platform::Button>();
    pressed.click_sound = "Click";
    c.tools[i] = pressed.ref_as(&pressed);
    platform::Text& caption =
        ui::term_label(world, id + "Caption", face, ui::kBottom, Vec2(0.0f, 6.0f), Vec2(kToolSize.x - 6.0f, 40.0f),
                       fmt::format("editor.tool.{}", info.name), kToolCaption, platform::kWhite, TextAlign::Center);
    arrange(caption.object(), Vec2(0.0f, 6.0f), Vec2(kPortraitToolSize.x - 6.0f, 40.0f));
    // The number key that picks it, for the first ten.
    if (i < 10)
      ui::label(world, id + "Key", face, kTopLeft, Vec2(8.0f, -4.0f), Vec2(30.0f, 30.0f), std::to_string((i + 1) % 10),
                kKeyCaption, palette::kMuted, TextAlign::TopLeft);
  }
}

void build_proof_panel(World& world, GameObject& canvas, EditorControls& c) {
  GameObject& proof = ui::panel(world, "EditorProof", canvas, ui::kTopRight, kProofAt, kProofSize, kPaletteBack);
  arrange(proof, kPortraitProofAt, kPortraitProofSize);
  platform::Text& verdict = ui::label(world, "EditorVerdict", proof, kTopLeft, Vec2(20.0f, -20.0f),
                                      Vec2(400.0f, 104.0f), "", kVerdictFont, palette::kText, TextAlign::Left);
  arrange(verdict.object(), Vec2(20.0f, -15.0f), Vec2(1000.0f, 60.0f));
  c.verdict = text_ref(verdict);
  // The numbers: one column on landscape screens, two on portrait ones.
  for (std::size_t i = 0; i < c.proofLines.size(); ++i) {
    // The fifth line ends 135 + 5 * 46 = 365 units below the panel's top, and the Play button
    // begins at 375, so a sixth line would cross it in landscape.
    const float y = -(135.0f + static_cast<float>(i) * kProofLineStep);
    platform::Text& t = ui::label(world, fmt::format("EditorProofLine{}", i), proof, kTopLeft, Vec2(20.0f, y),
                                  kProofLine, "", kProofFont, palette::kMuted, TextAlign::Left);
    // The first three lines go left and the rest right, where i % 3 starts the rows again: index 4
    // lands at (520, -131).
    const float px = i < 3 ? 20.0f : 520.0f;
    const float py = -(85.0f + static_cast<float>(i % 3) * 46.0f);
    arrange(t.object(), Vec2(px, py), Vec2(480.0f, 46.0f));
    c.proofLines[i] = text_ref(t);
  }
  // Where the numbers are, which a level that cannot be played has none of.
  platform::Text& problem = ui::label(world, "EditorProblem", proof, kTopLeft, Vec2(20.0f, -135.0f),
                                      Vec2(400.0f, 230.0f), "", kStatusFont, palette::kGold, TextAlign::TopLeft);
  arrange(problem.object(), Vec2(20.0f, -85.0f), Vec2(1000.0f, 150.0f));
  // This label starts at the first number's height in both layouts, so whoever fills one has to
  // leave the other empty.
  c.problem = text_ref(problem);

  struct Action {
    std::string_view id;
    std::string_view term;
    platform::Colour colour;
    // Names the member that receives the button, so one loop can both make and store all of them.
    ButtonRef EditorControls::*field;
  };
  const Action actions[] = {{kPlayButton, "editor.play", palette::kGo, &EditorControls::play},
                            {kSaveButton, "editor.save", palette::kNeutral, &EditorControls::save},
                            {kSaveDraftButton, "editor.saveDraft", palette::kNeutral, &EditorControls::saveDraft},
                            {kMyLevelsButton, "editor.myLevels", palette::kNeutral, &EditorControls::myLevels}};
  for (std::size_t i = 0; i < std::size(actions); ++i) {
    // Counted from the bottom up so that the first action ends on top: Play at 20 + 3 * 110 = 350,
    // "My levels" at 20. In portrait the same order runs from left to right.
    const float y = 20.0f + static_cast<float>(std::size(actions) - 1 - i) * kProofButtonStep;
    const Vec2 portraitAt(20.0f + static_cast<float>(i) * kPortraitProofButtonStep, 15.0f);
    c.*(actions[i].field) = button(world, std::string(actions[i].id), proof, kBottomLeft, Vec2(20.0f, y), kProofButton,
                                   actions[i].colour, actions[i].term, portraitAt, kPortraitProofButton);
  }
}

void build_bottom_bar(World& world, GameObject& canvas, EditorControls& c) {
  GameObject& bar = ui::bar(world, "EditorBottomBar", canvas, false, kBottomBar, palette::kBar);
  arrange(bar, Vec2(0.0f), Vec2(0.0f, kPortraitBottomBar));
  struct Edit {
    const char* id;
    std::string_view term;
    ButtonRef EditorControls::*field;
  };
  const Edit edits[] = {{"EditorRotateButton", "editor.rotate", &EditorControls::rotate},
                        {"EditorRaiseButton", "editor.raise", &EditorControls::raise},
                        {"EditorUndoButton", "editor.undo", &EditorControls::undo},
                        {"EditorRedoButton", "editor.redo", &EditorControls::redo},
                        {"EditorLeaveButton", "editor.leave", &EditorControls::leave}};
  for (std::size_t i = 0; i < std::size(edits); ++i) {
    // Runs from -2 to 2, which centres five buttons: -480 to 480 in landscape. With another number
    // of entries the 2 has to change, or the row sits off centre.
    const float k = static_cast<float>(i) - 2.0f;
    c.*(edits[i].field) =
        button(world, edits[i].id, bar, ui::kBottom, Vec2(k * kEditStep, 15.0f), kEditButton, palette::kNeutral,
               edits[i].term, Vec2(k * kPortraitEditStep, 20.0f), kPortraitEditButton);
  }
}

void build_my_levels(World& world, GameObject& canvas, MyLevelsControls& m) {
  // The shade takes every touch while the page is up.
  GameObject& shade = world.create("EditorMyLevels", &canvas);
  // Stretched over the whole canvas, so it needs no portrait arrangement of its own.
  shade.add_component<platform::RectTransform>().stretch();
  shade.add_component<platform::Image>().set_colour(palette::kShade);
  // The reference is to the shade and not to the page; the page is its child, so switching this
  // one object shows or hides both.
  m.panel = shade.ref();
  GameObject& page =
      ui::panel(world, "EditorMyLevelsPage", shade, ui::kCentre, Vec2(0.0f), kMyLevelsSize, palette::kPanel);
  arrange(page, Vec2(0.0f), kPortraitMyLevelsSize);
  platform::Text& title =
      ui::term_label(world, "EditorMyLevelsTitle", page, ui::kTop, Vec2(0.0f, -30.0f), Vec2(900.0f, 90.0f),
                     "editor.myLevels", ui::kTitleSize, palette::kText, TextAlign::Center);
  arrange(title.object(), Vec2(0.0f, -30.0f), Vec2(700.0f, 90.0f));
  m.close = button_ref(
      ui::icon_button(world, "EditorMyLevelsClose", page, ui::kTopRight, Vec2(-24.0f, -24.0f), 110.0f, icons::kClose));
  platform::Text& folder = ui::label(world, "EditorMyLevelsFolder", page, ui::kTop, Vec2(0.0f, -118.0f),
                                     Vec2(1300.0f, 40.0f), "", ui::kCaptionSize, palette::kMuted, TextAlign::Center);
  arrange(folder.object(), Vec2(0.0f, -118.0f), Vec2(940.0f, 40.0f));
  m.folder = text_ref(folder);
  platform::Text& empty =
      ui::term_label(world, "EditorMyLevelsEmpty", page, ui::kCentre, Vec2(0.0f, 40.0f), Vec2(1100.0f, 80.0f),
                     "editor.none", ui::kBodySize, palette::kMuted, TextAlign::Center);
  arrange(empty.object(), Vec2(0.0f, 40.0f), Vec2(900.0f, 80.0f));
  m.empty = text_ref(empty);
  for (std::size_t i = 0; i < kLevelRows; ++i) {
    const float y = -(kRowTop + static_cast<float>(i) * kRowStep);
    const float py = -(kRowTop + static_cast<float>(i) * kPortraitRowStep);
    LevelRow& r = m.rows[i];
    GameObject& row = ui::element(world, fmt::format("EditorLevelRow{}", i), page, kTopLeft, Vec2(0.0f, y),
                                  Vec2(kMyLevelsSize.x, kRowStep));
    arrange(row, Vec2(0.0f, py), Vec2(kPortraitMyLevelsSize.x, kPortraitRowStep));
    r.row = row.ref();
    // "Name" and "Detail" are repeated in every row, so reach these labels through the row's
    // references; a search by name could find another row's.
    platform::Text& name = ui::label(world, "Name", row, kTopLeft, Vec2(50.0f, -10.0f), Vec2(900.0f, 56.0f), "",
                                     ui::kBodySize, palette::kText, TextAlign::Left);
    arrange(name.object(), Vec2(40.0f, -10.0f), Vec2(920.0f, 56.0f));
    platform::Text& detail = ui::label(world, "Detail", row, kTopLeft, Vec2(50.0f, -64.0f), Vec2(900.0f, 46.0f), "",
                                       ui::kCaptionSize, palette::kMuted, TextAlign::Left);
    arrange(detail.object(), Vec2(40.0f, -64.0f), Vec2(920.0f, 46.0f));
    r.name = text_ref(name);
    r.detail = text_ref(detail);
    // Portrait drops the two buttons to 120 units below the row's top, just under the detail line,
    // which ends at 64 + 46 = 110.
    r.play = button(world, fmt::format("EditorLevelPlay{}", i), row, ui::kTopRight, Vec2(-260.0f, -20.0f), kRowButton,
                    palette::kGo, "editor.play", Vec2(-260.0f, -120.0f), kRowButton);
    r.edit = button(world, fmt::format("EditorLevelEdit{}", i), row, ui::kTopRight, Vec2(-40.0f, -20.0f), kRowButton,
                    palette::kNeutral, "editor.edit", Vec2(-40.0f, -120.0f), kRowButton);
  }
  m.previous = button(world, "EditorMyLevelsPrevious", page, kBottomLeft, Vec2(40.0f, 30.0f), Vec2(220.0f, 90.0f),
                      palette::kNeutral, "editor.previous", Vec2(40.0f, 30.0f), Vec2(220.0f, 90.0f));
  m.next = button(world, "EditorMyLevelsNext", page, kBottomLeft, Vec2(280.0f, 30.0f), Vec2(220.0f, 90.0f),
                  palette::kNeutral, "editor.next", Vec2(280.0f, 30.0f), Vec2(220.0f, 90.0f));
  platform::Text& number = ui::label(world, "EditorMyLevelsPageNumber", page, ui::kBottom, Vec2(80.0f, 45.0f),
                                     Vec2(200.0f, 60.0f), "", ui::kBodySize, palette::kMuted, TextAlign::Center);
  arrange(number.object(), Vec2(100.0f, 45.0f), Vec2(160.0f, 60.0f));
  m.page = text_ref(number);
  m.fresh = button(world, "EditorNewLevel", page, ui::kBottom, Vec2(450.0f, 30.0f), Vec2(360.0f, 90.0f), palette::kGo,
                   "editor.new", Vec2(300.0f, 30.0f), Vec2(300.0f, 90.0f));
  // Switched off only after the children are built and their references taken; the page then stays
  // hidden until the panel is activated.
  shade.set_active(false);
}

}  // namespace

EditorControls build_editor_interface(World& world) {
  GameObject& canvas = world.create("EditorInterface");
  auto& layout = canvas.add_component<platform::Canvas>();
  layout.reference_resolution = kLandscapeReference;
  layout.portrait_reference = kPortraitReference;
  layout.scale_mode = platform::CanvasScale::Expand;
  // The strips leave the board what the panels do not use: in landscape 120 at the top and bottom,
  // 340 left and 480 right; in portrait 630 at the top, 380 at the bottom and nothing at the
  // sides.
  cover(world, canvas, platform::ScreenEdge::Top, kTopBar, kPortraitTopCover);
  cover(world, canvas, platform::ScreenEdge::Bottom, kBottomBar, kPortraitBottomCover);
  cover(world, canvas, platform::ScreenEdge::Left, kLeftCover, 0.0f);
  cover(world, canvas, platform::ScreenEdge::Right, kRightCover, 0.0f);
  EditorControls c;
  build_top_bar(world, canvas, c);
  build_palette(world, canvas, c);
  build_proof_panel(world, canvas, c);
  build_bottom_bar(world, canvas, c);
  // Built after the other regions, so the shade comes last among the canvas's children, behind
  // none of the panels it has to cover.
  build_my_levels(world, canvas, c.myLevels_);
  return c;
}

}  // namespace game::editor
