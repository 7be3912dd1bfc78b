// The games screens panel and the rewarded video panel.
#include "game/services/ServicePanels.h"

#include "game/services/Achievements.h"
#include "game/state/GameAA.h"
#include "platform/core/World.h"
#include "platform/device/Settings.h"
#include "platform/online/HouseVideoSource.h"
#include "platform/online/LocalGamesService.h"
#include "platform/online/RewardedVideo.h"
#include "platform/text/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/OrientationLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RightToLeftMirror.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace game {
namespace {

// Builds and drives two interface panels in code: a card that lists achievements or leaderboards,
// and a full-screen cover for a rewarded clip. The card is driven by events: Start gives the local
// games service two listeners, which turn its screens into rows for Show to rebuild the card from.
// The cover polls: Update asks which video source is playing, calls Begin when the clip changes,
// and refreshes the bar, countdown and steps. Both keep their elements as Refs that are checked
// before use, and take their words from Localization with English as the fallback.
constexpr platform::Colour kPanelColour{0.08f, 0.1f, 0.16f, 1.0f};
constexpr platform::Colour kButtonColour{0.95f, 0.62f, 0.2f, 1.0f};
constexpr platform::Colour kLockedColour{0.6f, 0.62f, 0.68f, 1.0f};
constexpr float kTitleSize = 56.0f;
constexpr float kRowSize = 34.0f;
constexpr float kMargin = 40.0f;
constexpr platform::Vec2 kButtonSize{260.0f, 90.0f};
constexpr float kDetailSize = 24.0f;
constexpr float kIconSize = 48.0f;
constexpr float kColumnWidth = 640.0f;
constexpr platform::Colour kMutedColour{0.72f, 0.75f, 0.84f, 1.0f};
constexpr platform::Colour kLitColour{1.0f, 0.84f, 0.30f, 1.0f};
constexpr platform::Colour kBarBack{0.2f, 0.23f, 0.32f, 1.0f};
// The interface's pictures the rows show (drawn by the menu art).
constexpr std::string_view kWonPicture = "ui_star";
constexpr std::string_view kNotWonPicture = "ui_star_empty";
constexpr std::string_view kLevelsPicture = "ls_verde";
constexpr std::string_view kMedalPicture = "ui_medal";
constexpr float kRowsTop = 150.0f;  // a games card's title, above its rows
// Comes to 320, the height of a card without rows; Show adds the rows' height to it.
constexpr float kFrame = kRowsTop + 170.0f;  // and its close button below them
constexpr platform::Vec2 kVideoScreen{960.0f, 540.0f};
constexpr float kTextWidth = 1000.0f;  // the video screen's lines, as wide as a portrait screen holds
constexpr platform::Vec2 kBarSize{960.0f, 26.0f};

// Label and TextButton build on this, so their objects have a placed RectTransform before a text,
// image or button is added.
platform::GameObject& Element(platform::World& world, std::string name, platform::GameObject& parent,
                              platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size) {
  platform::GameObject& o = world.create(std::move(name), &parent);
  o.add_component<platform::RectTransform>().place(anchor, position, size);
  return o;
}

// Left alignment is the default for the rows; titles, captions and countdowns set Center
// afterwards.
platform::Text& Label(platform::World& world, std::string name, platform::GameObject& parent, platform::Vec2 anchor,
                      platform::Vec2 position, platform::Vec2 size, float fontSize) {
  platform::Text& t = Element(world, std::move(name), parent, anchor, position, size).add_component<platform::Text>();
  t.size = fontSize;
  t.alignment = platform::TextAlign::Left;
  return t;
}

// The caption is a child of the button's object, which is how Show finds it again when it rewords
// Close.
platform::Button& TextButton(platform::World& world, std::string name, platform::GameObject& parent,
                             platform::Vec2 anchor, platform::Vec2 position, std::string caption) {
  platform::GameObject& o = Element(world, std::move(name), parent, anchor, position, kButtonSize);
  o.add_component<platform::Image>().set_colour(kButtonColour);
  platform::Button& b = o.add_component<platform::Button>();
  b.click_sound = "Click";
  platform::Text& t = Label(world, "Caption", o, {0.5f, 0.5f}, {0.0f, 0.0f}, kButtonSize, kRowSize);
  t.alignment = platform::TextAlign::Center;
  t.set_text(std::move(caption));
  return b;
}

// The term's words with the number in place of its "{}".
std::string with_number(std::string text, std::int64_t n) {
  // Only the first "{}" is replaced, and a text without one comes back unchanged: "The way through
  // level {}" with 5 becomes "The way through level 5".
  const auto at = text.find("{}");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  return text;
}

// The term is looked up in English first, so one the tables do not know gives the caller's English
// words instead of whatever translate makes of it. Without a Localization service the result is
// the same fallback.
std::string translated(const platform::World& world, std::string_view term, std::string_view english) {
  const auto* texts = world.find_service<platform::Localization>();
  if (!texts || !texts->lookup(term, "English")) return std::string(english);
  return texts->translate(term);
}

// The words of an achievement by the rule whose id the row carries (the settings' ids, or the
// roles): its title, and what it asks with its number.
std::pair<std::string, std::string> achievement_words(const platform::World& world,
                                                      const platform::AchievementsScreen::Row& row) {
  // The ids stand in the same order as kAchievementRules, so the position of the match is also the
  // index of its rule; the two must be kept in step.
  const std::array<std::string, 19> ids = AchievementIds(world.find_service<platform::Settings>());
  const auto it = std::find(ids.begin(), ids.end(), row.id);
  // An id that belongs to no rule keeps the words the service put in the row.
  if (it == ids.end()) return {row.title, row.description};
  const AchievementRule& rule = kAchievementRules[static_cast<std::size_t>(it - ids.begin())];
  std::string title = translated(world, "achievement.title." + std::string(rule.role), rule.title);
  // The fallback is the rule's own description, which with_number leaves alone if it has no "{}".
  const auto plural = [&](std::string_view term) {
    return with_number(translated(world, term, rule.description), rule.atLeast);
  };
  std::string asks;
  switch (rule.counted) {
    case Counted::Always:
      asks = translated(world, "achievement.signIn", rule.description);
      break;
    case Counted::CompletedLevels:
      // The two ends of the scale have wordings without a number: the whole catalogue, and a
      // single level. A rule asking for 10 levels, with a larger catalogue, takes
      // "achievement.levels" with 10 put in.
      asks = rule.atLeast == kCatalogueSize ? translated(world, "achievement.everyLevel", rule.description)
             : rule.atLeast == 1            ? translated(world, "achievement.firstLevel", rule.description)
                                            : plural("achievement.levels");
      break;
    case Counted::Medals:
      asks = rule.atLeast == 1 ? translated(world, "achievement.firstMedal", rule.description)
                               : plural("achievement.medals");
      break;
    case Counted::AvailableHints:
      asks = plural("achievement.hints");
      break;
    case Counted::Stars:
      asks = plural("achievement.stars");
      break;
  }
  return {std::move(title), std::move(asks)};
}

// A panel filling its parent, hidden.
platform::GameObject& Cover(platform::World& world, std::string name, platform::GameObject& parent) {
  // The cover is a child of the panel's object, not that object itself. Hiding it leaves the
  // component's own object active, which Update depends on to show the cover again.
  platform::GameObject& o = world.create(std::move(name), &parent);
  o.add_component<platform::RectTransform>().stretch();
  o.add_component<platform::Image>().set_colour(kPanelColour);  // shields what lies beneath
  o.set_active(false);
  return o;
}

}  // namespace

// Builds the card once, hidden and without rows. Show fills it, so every element Show or Close
// touches later is kept here as a Ref.
void GamesPanel::Awake() {
  platform::World& w = world();
  platform::GameObject& root = w.create("GamesPanel", &object());
  root.add_component<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {kWidth, kHeight});
  root.add_component<platform::Image>().set_colour(kPanelColour);  // shields what lies beneath
  auto& layout = root.add_component<platform::OrientationLayout>();
  layout.capture();
  // A first size only: Show overwrites both the portrait and the landscape size once it knows the
  // number of rows.
  layout.portrait.size = {kPortraitWidth, kPortraitHeight};
  layout.apply();
  root.set_active(false);
  root_ = root.ref();
  platform::Text& title =
      Label(w, "Title", root, {0.5f, 1.0f}, {0.0f, -kMargin}, {kWidth - 2 * kMargin, 80.0f}, kTitleSize);
  title.alignment = platform::TextAlign::Center;
  // With the pivot on the top edge, the position refers to the title's top, kMargin below the
  // upper edge of the card.
  title.object().get_component<platform::RectTransform>()->set_pivot({0.5f, 1.0f});
  title_ = title.ref_as(&title);
  platform::Button& close =
      TextButton(w, "Close", root, {0.5f, 0.0f}, {0.0f, kMargin}, translated(w, "Close", "Close"));
  close_ = close.ref_as(&close);
  // The listener holds a Ref instead of `this`, so a click that arrives after the panel is
  // destroyed finds nothing and does nothing.
  const platform::Ref<GamesPanel> self = ref_as(this);
  close.add_listener([self] {
    if (GamesPanel* p = self.get()) p->Close();
  });
}

// The games service outlives the scene's objects (OnlineServices clears the world before its
// members go), so the listeners it keeps must reach the panel through a Ref.
void GamesPanel::Start() {
  platform::LocalGamesService* games = world().find_service<platform::LocalGamesService>();
  if (!games) return;  // a platform client draws its own screens
  const platform::Ref<GamesPanel> self = ref_as(this);
  games->set_screen_listeners(
      [self](const platform::AchievementsScreen& s) {
        if (GamesPanel* p = self.get()) p->ShowAchievements(s);
      },
      [self](const platform::LeaderboardsScreen& s) {
        if (GamesPanel* p = self.get()) p->ShowLeaderboards(s);
      });
}

std::string GamesPanel::Words(std::string_view term, std::string_view english) const {
  return translated(world(), term, english);
}

// Gives each row twice: as the parts that are drawn, and as one plain line for lines(), such as
// "[x] Title: what it asks" for an unlocked achievement.
void GamesPanel::ShowAchievements(const platform::AchievementsScreen& screen) {
  std::vector<Row> rows;
  for (const auto& row : screen.rows) {
    auto [title, asks] = achievement_words(world(), row);
    // The line is formatted before the next statement moves title and asks away.
    std::string line = fmt::format("{} {}: {}", row.unlocked ? "[x]" : "[ ]", title, asks);
    rows.push_back({std::string(row.unlocked ? kWonPicture : kNotWonPicture), std::move(title), std::move(asks),
                    !row.unlocked, std::move(line)});
  }
  Show("Achievements", rows);
}

void GamesPanel::ShowLeaderboards(const platform::LeaderboardsScreen& screen) {
  const std::array<std::string, 3> ids = LeaderboardIds(world().find_service<platform::Settings>());
  // In the order of LeaderboardIds and kLeaderboardRules, since one index serves all three.
  const std::string_view pictures[] = {kLevelsPicture, kWonPicture, kMedalPicture};
  std::vector<Row> rows;
  for (const auto& row : screen.rows) {
    const auto it = std::find(ids.begin(), ids.end(), row.id);
    // An unknown id falls back to index 0, which keeps the picture lookup in range; its title then
    // comes from the row and not from rule 0.
    const std::size_t i = it == ids.end() ? 0 : static_cast<std::size_t>(it - ids.begin());
    std::string title =
        it == ids.end() ? row.title : Words("leaderboard." + std::string(kLeaderboardRules[i].role), row.title);
    // The local board holds this player's best alone: the first place, when there is a score.
    std::string detail = row.best ? fmt::format("#1  {}  {}", Words("games.you", "You"), *row.best)
                                  : Words("games.noScore", "No score yet");
    // A best of 12 is drawn as "#1  You  12" and kept as "Title: 12". The line's "no score yet" is
    // fixed English, whatever the language of the drawn detail.
    std::string line = row.best ? fmt::format("{}: {}", title, *row.best) : fmt::format("{}: no score yet", title);
    rows.push_back({std::string(pictures[i]), std::move(title), std::move(detail), !row.best, std::move(line)});
  }
  Show("Leaderboards", rows);
}

// Replaces the whole content of the card, so a second screen can be shown over a first without
// closing it. With no rows it shows the heading and the close button alone.
void GamesPanel::Show(std::string_view titleTerm, const std::vector<Row>& rows) {
  platform::GameObject* root = root_.get();
  if (!root) return;
  // A row whose object is already gone is skipped; the others must be destroyed before their Refs
  // are dropped, or nothing here could reach them again.
  for (platform::ObjRef& row : rows_)
    if (platform::GameObject* o = row.get()) world().destroy(*o);
  rows_.clear();
  lines_.clear();
  // The term doubles as the English fallback, so callers must pass a readable word such as
  // "Leaderboards".
  const std::string heading = Words(titleTerm, titleTerm);
  if (platform::Text* t = title_.get()) t->set_text(heading);
  // The heading is the first entry, so lines_ holds one more entry than there are rows.
  lines_.push_back(heading);
  if (platform::Button* close = close_.get())
    if (auto* caption = close->object().get_component_in_children<platform::Text>())
      caption->set_text(Words("Close", "Close"));
  // The card is as tall as its rows: two columns of them on a landscape screen, one on a portrait one.
  auto* layout = root->get_component<platform::OrientationLayout>();
  // Each column holds up to perColumn rows, and a further row opens a new column without making
  // the card taller. Three rows in a column that can hold them give 320 + 3 * kRowHeight.
  const int count = static_cast<int>(rows.size());
  const auto tall = [count](int perColumn) {
    return kFrame + static_cast<float>(std::min(count, perColumn)) * kRowHeight;
  };
  // Both sizes are set before apply, so the card takes its new height at once in either
  // orientation.
  layout->landscape.size = {kWidth, tall(kRowsPerColumn)};
  layout->portrait.size = {kPortraitWidth, tall(count)};
  root->set_active(true);
  layout->apply();
  const bool upright = layout->portrait_now();
  // An upright screen with no rows would make this 0, and the next line divides by it.
  const int perColumn = std::max(upright ? count : kRowsPerColumn, 1);
  // Rounds up: 19 rows at 10 to a column give 28 / 10 = 2 columns.
  const int columns = (count + perColumn - 1) / perColumn;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    const int column = static_cast<int>(i) / perColumn;
    const int place = static_cast<int>(i) % perColumn;
    // Centres the columns on the card: one column lies at 0, two lie at -320 and +320. Rows run
    // down the first column before the second begins.
    const float x = (static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * kColumnWidth;
    platform::GameObject& holder = Element(world(), fmt::format("Row{}", i), *root, {0.5f, 1.0f},
                                           {x, -kRowsTop - static_cast<float>(place) * kRowHeight},
                                           {kColumnWidth - 20.0f, kRowHeight});
    holder.add_component<platform::RightToLeftMirror>();
    platform::Image& icon = Element(world(), "Icon", holder, {0.0f, 0.5f}, {0.0f, 0.0f}, platform::Vec2(kIconSize))
                                .add_component<platform::Image>();
    icon.set_picture(r.picture);
    icon.preserve_aspect = true;
    icon.set_raycast_target(false);
    const float textX = kIconSize + 16.0f;
    // The icon (48) and its gap (16) make textX 64, which leaves 640 - 20 - 64 = 556 for the
    // words.
    const float textWidth = kColumnWidth - 20.0f - textX;
    platform::Text& title =
        Label(world(), "Title", holder, {0.0f, 0.5f}, {textX, 14.0f}, {textWidth, 34.0f}, kRowSize * 0.85f);
    title.set_text(r.title);
    platform::Text& detail =
        Label(world(), "Detail", holder, {0.0f, 0.5f}, {textX, -16.0f}, {textWidth, 28.0f}, kDetailSize);
    detail.set_text(r.detail);
    detail.set_colour(kMutedColour);
    // Marks a locked achievement or a board without a score; the detail keeps its muted colour in
    // either case.
    if (r.dim) title.set_colour(kLockedColour);
    // Only the holder is recorded, as the icon and both labels are its children.
    rows_.push_back(holder.ref());
    lines_.push_back(r.line);
  }
}

// Hides the card but keeps its rows, so lines() still returns the last screen until the next Show.
void GamesPanel::Close() {
  if (platform::GameObject* root = root_.get()) root->set_active(false);
}

// Reads the card's own flag, and is false both before Awake has built the card and after it is
// destroyed.
bool GamesPanel::shown() const {
  const platform::GameObject* root = root_.get();
  return root && root->active_self();
}

std::vector<std::string> GamesPanel::lines() const {
  return lines_;
}

// Builds every element once, hidden. Begin later chooses between poster and steps, which share the
// same place on the screen, and Update moves the bar and the countdown.
void VideoAdPanel::Awake() {
  platform::World& w = world();
  platform::GameObject& root = Cover(w, "VideoAdPanel", object());
  root_ = root.ref();
  platform::Text& title = Label(w, "Title", root, {0.5f, 1.0f}, {0.0f, -kMargin - kTitleSize * 0.5f},
                                {kTextWidth, kTitleSize * 1.4f}, kTitleSize);
  title.alignment = platform::TextAlign::Center;
  // Set once, in the language at creation; the caption is worded again for each clip and the
  // countdown on each update with a clip playing.
  title.set_text(translated(w, "video.title", "A short video for a hint"));
  platform::Text& caption = Label(w, "Caption", root, {0.5f, 1.0f}, {0.0f, -kMargin - kTitleSize * 1.6f},
                                  {kTextWidth, kRowSize * 1.6f}, kRowSize);
  caption.alignment = platform::TextAlign::Center;
  caption.set_colour(kMutedColour);
  caption_ = caption.ref_as(&caption);
  // The screen: the story's poster, or the level's steps.
  platform::GameObject& screen = Element(w, "Screen", root, {0.5f, 0.5f}, {0.0f, 10.0f}, kVideoScreen);
  screen.add_component<platform::Image>().set_colour(kBarBack);
  platform::GameObject& poster = Element(w, "Poster", screen, {0.5f, 0.5f}, {0.0f, 0.0f}, kVideoScreen);
  auto& picture = poster.add_component<platform::Image>();
  picture.preserve_aspect = true;
  poster_ = picture.ref_as(&picture);
  platform::GameObject& steps = Element(w, "Steps", screen, {0.5f, 0.5f}, {0.0f, 0.0f}, kVideoScreen);
  steps.add_component<platform::RightToLeftMirror>();
  steps_ = steps.ref();
  // The bar fills as the clip plays; under it, the hint's countdown.
  platform::GameObject& bar = Element(w, "Bar", root, {0.5f, 0.5f}, {0.0f, -kVideoScreen.y * 0.5f - 30.0f}, kBarSize);
  bar.add_component<platform::Image>().set_colour(kBarBack);
  auto& fill = Element(w, "Fill", bar, {0.5f, 0.5f}, {0.0f, 0.0f}, kBarSize).add_component<platform::Image>();
  fill.set_colour(kLitColour);
  fill.set_fill_method(platform::FillMethod::Horizontal);
  fill.set_fill_amount(0.0f);
  progress_ = fill.ref_as(&fill);
  // Half the video screen is 270, which puts the bar at -300 and the countdown at -350 from the
  // middle.
  platform::Text& countdown = Label(w, "Countdown", root, {0.5f, 0.5f}, {0.0f, -kVideoScreen.y * 0.5f - 80.0f},
                                    {1000.0f, kRowSize * 1.5f}, kRowSize);
  countdown.alignment = platform::TextAlign::Center;
  countdown_ = countdown.ref_as(&countdown);
  platform::Button& skip = TextButton(w, "Skip", root, {1.0f, 0.0f}, {-kMargin - kButtonSize.x * 0.5f, kMargin * 2.0f},
                                      translated(w, "video.skip", "Skip"));
  // Close sits in the corner facing Skip: the title's line is as wide as a phone's screen.
  platform::Button& close = TextButton(w, "Close", root, {0.0f, 0.0f}, {kMargin + kButtonSize.x * 0.5f, kMargin * 2.0f},
                                       translated(w, "Close", "Close"));
  skip_ = skip.ref_as(&skip);
  close_ = close.ref_as(&close);
  // The source is looked up at the moment of the click because either of the two may be playing;
  // once the clip has ended, Playing returns null and the click has no effect.
  const platform::Ref<VideoAdPanel> self = ref_as(this);
  skip.add_listener([self] {
    if (VideoAdPanel* p = self.get())
      if (platform::HouseVideoSource* s = p->Playing()) s->skip();
  });
  close.add_listener([self] {
    if (VideoAdPanel* p = self.get())
      if (platform::HouseVideoSource* s = p->Playing()) s->close();
  });
}

// Checks the rewarded ad before the placement and returns the first one playing. A null entry or a
// source of another class fails the cast and is passed over. The pointer is not kept between
// calls, so callers ask again each time.
platform::HouseVideoSource* VideoAdPanel::Playing() const {
  const platform::VideoAdSources* sources = world().find_service<platform::VideoAdSources>();
  if (!sources) return nullptr;
  for (platform::RewardedVideoSource* s : {sources->rewarded_ad, sources->rewarded_placement})
    if (auto* house = dynamic_cast<platform::HouseVideoSource*>(s); house && house->playing()) return house;
  return nullptr;
}

std::string VideoAdPanel::Words(std::string_view term, std::string_view english) const {
  return translated(world(), term, english);
}

// Sets the panel up for a new clip: its name and length, the caption, and either the story's
// poster or one arrow for each hint of the current level. Update calls it when the clip's name
// changes, not on each frame.
void VideoAdPanel::Begin(const platform::HouseVideoSource& source) {
  const platform::HouseClip* clip = source.clip();
  clip_ = clip ? clip->name : std::string();
  // A length of 0 makes Update show the bar as full, which avoids a division by zero.
  length_ = clip ? clip->seconds : 0.0;
  // The labels belong to the previous clip, whose level may have had another number of steps.
  for (platform::Ref<platform::Text>& label : stepLabels_)
    if (platform::Text* t = label.get()) world().destroy(t->object());
  stepLabels_.clear();
  const GameAA& aa = GameManager::AA();
  const Level* level = CurrentLevel(aa);
  // The name alone is not enough: the code below reads level->hints, so without a level the clip
  // is presented as the story.
  const bool solution = clip_.starts_with("solution/") && level;
  // Ids count from 0 and the player's numbers from 1: currentLevelID 4 reads as level 5.
  if (platform::Text* t = caption_.get())
    t->set_text(solution ? with_number(Words("video.solution", "The way through level {}"), aa.currentLevelID + 1)
                         : Words("video.story", "The story of Zada and Revu"));
  if (platform::Image* poster = poster_.get()) {
    poster->set_picture(std::string(kStoryPicture));
    poster->object().set_active(!solution);
  }
  platform::GameObject* steps = steps_.get();
  if (!steps) return;
  steps->set_active(solution);
  if (!solution) return;
  // The steps as the screen's diagonals: Up is up-right, Right down-right, Down down-left, Left up-left.
  const std::size_t count = level->hints.size();
  // Rounds up. If kStepsPerRow were 8, 17 steps would take (17 + 7) / 8 = 3 rows.
  const int rows = static_cast<int>((count + kStepsPerRow - 1) / kStepsPerRow);
  // The largest square that fits both ways: with 8 to a row and 3 rows, 960 / 8 = 120 against 540
  // / 3 = 180 gives 120. The max keeps a level without hints from dividing by zero.
  const float cell = std::min(kVideoScreen.x / kStepsPerRow, kVideoScreen.y / static_cast<float>(std::max(rows, 1)));
  for (std::size_t i = 0; i < count; ++i) {
    const auto row = static_cast<int>(i) / kStepsPerRow;
    const auto column = static_cast<int>(i) % kStepsPerRow;
    // The last row may be shorter and is centred by its own count: of 17 steps at 8 to a row, row
    // 2 holds 17 - 16 = 1, which lands in the middle.
    const int across = std::min<int>(kStepsPerRow, static_cast<int>(count) - row * kStepsPerRow);
    // Upwards is positive, so row 0 is the highest: three rows lie at +1, 0 and -1 cells.
    const platform::Vec2 at{(static_cast<float>(column) - static_cast<float>(across - 1) * 0.5f) * cell,
                            (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cell};
    platform::Text& step =
        Label(world(), fmt::format("Step{}", i), *steps, {0.5f, 0.5f}, at, platform::Vec2(cell), cell * 0.6f);
    step.alignment = platform::TextAlign::Center;
    switch (level->hints[i].dir) {
      case MoveDir::Up:
        step.set_text("\u2197");
        break;
      case MoveDir::Right:
        step.set_text("\u2198");
        break;
      case MoveDir::Down:
        step.set_text("\u2199");
        break;
      default:
        step.set_text("\u2196");
        break;
    }
    // Kept in the order of the hints, which Update needs to light them in sequence.
    stepLabels_.push_back(step.ref_as(&step));
  }
}

// Follows the video sources by asking them each time, so the cover appears and goes without any
// event from them. The root's visibility is set here alone once it is built.
void VideoAdPanel::Update() {
  platform::GameObject* root = root_.get();
  if (!root) return;
  const platform::HouseVideoSource* playing = Playing();
  root->set_active(playing != nullptr);
  if (!playing) {
    // Forgetting the name makes the same clip count as new the next time, so a replay of the same
    // level goes through Begin again.
    clip_.clear();
    return;
  }
  const platform::HouseClip* clip = playing->clip();
  // Must come before the lines below, which use the length_ and stepLabels_ that Begin sets.
  if (clip && clip->name != clip_) Begin(*playing);
  const double left = playing->seconds_left();
  // With a length of 10 s and 2.5 s left this is 0.75; the clamp keeps a remaining time outside
  // the clip's length from leaving the bar's range.
  const double played = length_ > 0.0 ? std::clamp(1.0 - left / length_, 0.0, 1.0) : 1.0;
  if (platform::Image* bar = progress_.get()) bar->set_fill_amount(static_cast<float>(played));
  // Rounds up so that 4.2 s reads as 5 and 0 appears only at the end; taking off kTimeEpsilon
  // stops a tiny excess over 3 from reading as 4.
  const auto whole = static_cast<std::int64_t>(std::ceil(left - platform::kTimeEpsilon));
  if (platform::Text* t = countdown_.get())
    t->set_text(with_number(Words("video.countdown", "Your hint in {} s"), whole));
  // The steps light one by one as the clip plays.
  const auto lit = static_cast<std::size_t>(played * static_cast<double>(stepLabels_.size()) + 0.5);
  // The added 0.5 rounds lit to the nearest whole step: of 8 steps, 4 are lit at half time, and
  // the first lights at a sixteenth of the clip.
  for (std::size_t i = 0; i < stepLabels_.size(); ++i)
    if (platform::Text* t = stepLabels_[i].get()) t->set_colour(i < lit ? kLitColour : kMutedColour);
  // Skip is hidden until the source allows it, while Close stays available throughout.
  if (platform::Button* skip = skip_.get()) skip->object().set_active(playing->can_skip());
}

// Tells what the last Update decided, so a clip that has just started or ended shows up here after
// the next one.
bool VideoAdPanel::shown() const {
  const platform::GameObject* root = root_.get();
  return root && root->active_self();
}

// Returns a reference, so the empty case needs a string that outlives the call; hence the static.
const std::string& VideoAdPanel::caption() const {
  static const std::string kNone;
  const platform::Text* t = caption_.get();
  return t ? t->text() : kNone;
}

// Keeps the last text after the clip ends, as Update returns before rewording it when nothing
// plays.
const std::string& VideoAdPanel::countdown() const {
  static const std::string kNone;
  const platform::Text* t = countdown_.get();
  return t ? t->text() : kNone;
}

}  // namespace game
