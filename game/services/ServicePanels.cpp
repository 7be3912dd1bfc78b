// The games screens panel and the rewarded video panel.
#include "game/services/ServicePanels.h"

#include "platform/core/World.h"
#include "platform/online/HouseVideoSource.h"
#include "platform/online/LocalGamesService.h"
#include "platform/online/RewardedVideo.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

constexpr platform::Colour kPanelColour{0.08f, 0.1f, 0.16f, 0.94f};
constexpr platform::Colour kButtonColour{0.95f, 0.62f, 0.2f, 1.0f};
constexpr platform::Colour kLockedColour{0.6f, 0.62f, 0.68f, 1.0f};
constexpr float kTitleSize = 56.0f;
constexpr float kRowSize = 34.0f;
constexpr float kMargin = 40.0f;
constexpr platform::Vec2 kButtonSize{220.0f, 80.0f};

platform::GameObject& Element(platform::World& world, std::string name, platform::GameObject& parent,
                              platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size) {
  platform::GameObject& o = world.create(std::move(name), &parent);
  o.add_component<platform::RectTransform>().place(anchor, position, size);
  return o;
}

platform::Text& Label(platform::World& world, std::string name, platform::GameObject& parent, platform::Vec2 anchor,
                      platform::Vec2 position, platform::Vec2 size, float fontSize) {
  platform::Text& t = Element(world, std::move(name), parent, anchor, position, size).add_component<platform::Text>();
  t.size = fontSize;
  t.alignment = platform::TextAlign::Left;
  return t;
}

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

// A panel filling its parent, hidden.
platform::GameObject& Cover(platform::World& world, std::string name, platform::GameObject& parent) {
  platform::GameObject& o = world.create(std::move(name), &parent);
  o.add_component<platform::RectTransform>().stretch();
  o.add_component<platform::Image>().set_colour(kPanelColour);  // shields what lies beneath
  o.set_active(false);
  return o;
}

}  // namespace

void GamesPanel::Awake() {
  platform::World& w = world();
  platform::GameObject& root = Cover(w, "GamesPanel", object());
  root_ = root.ref();
  platform::Text& title =
      Label(w, "Title", root, {0.5f, 1.0f}, {0.0f, -kMargin - kTitleSize}, {kWidth, kTitleSize * 1.5f}, kTitleSize);
  title.alignment = platform::TextAlign::Center;
  title_ = title.ref_as(&title);
  platform::Button& close = TextButton(w, "Close", root, {0.5f, 0.0f}, {0.0f, kMargin + kButtonSize.y}, "OK");
  close_ = close.ref_as(&close);
  const platform::Ref<GamesPanel> self = ref_as(this);
  close.add_listener([self] {
    if (GamesPanel* p = self.get()) p->Close();
  });
}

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

std::string GamesPanel::AchievementLine(const platform::AchievementsScreen::Row& row) {
  return fmt::format("{} {}: {}", row.unlocked ? "[x]" : "[ ]", row.title, row.description);
}

std::string GamesPanel::LeaderboardLine(const platform::LeaderboardsScreen::Row& row) {
  return row.best ? fmt::format("{}: {}", row.title, *row.best) : fmt::format("{}: no score yet", row.title);
}

void GamesPanel::ShowAchievements(const platform::AchievementsScreen& screen) {
  std::vector<std::string> rows;
  for (const auto& row : screen.rows) rows.push_back(AchievementLine(row));
  Show("Achievements", rows);
  for (std::size_t i = 0; i < screen.rows.size() && i < rows_.size(); ++i)
    if (platform::GameObject* o = rows_[i].get())
      if (!screen.rows[i].unlocked) o->get_component<platform::Text>()->set_colour(kLockedColour);
}

void GamesPanel::ShowLeaderboards(const platform::LeaderboardsScreen& screen) {
  std::vector<std::string> rows;
  for (const auto& row : screen.rows) rows.push_back(LeaderboardLine(row));
  Show("Leaderboards", rows);
}

void GamesPanel::Show(const std::string& title, const std::vector<std::string>& rows) {
  platform::GameObject* root = root_.get();
  if (!root) return;
  for (platform::ObjRef& row : rows_)
    if (platform::GameObject* o = row.get()) world().destroy(*o);
  rows_.clear();
  if (platform::Text* t = title_.get()) t->set_text(title);
  const float top = -kMargin * 2.0f - kTitleSize * 2.0f;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    platform::Text& line = Label(world(), fmt::format("Row{}", i), *root, {0.5f, 1.0f},
                                 {0.0f, top - static_cast<float>(i) * kRowHeight}, {kWidth, kRowHeight}, kRowSize);
    line.set_text(rows[i]);
    rows_.push_back(line.object().ref());
  }
  root->set_active(true);
}

void GamesPanel::Close() {
  if (platform::GameObject* root = root_.get()) root->set_active(false);
}

bool GamesPanel::shown() const {
  const platform::GameObject* root = root_.get();
  return root && root->active_self();
}

std::vector<std::string> GamesPanel::lines() const {
  std::vector<std::string> out;
  if (const platform::Text* t = title_.get()) out.push_back(t->text());
  for (const platform::ObjRef& row : rows_)
    if (const platform::GameObject* o = row.get())
      if (!o->destroy_pending()) out.push_back(o->get_component<platform::Text>()->text());
  return out;
}

void VideoAdPanel::Awake() {
  platform::World& w = world();
  platform::GameObject& root = Cover(w, "VideoAdPanel", object());
  root_ = root.ref();
  platform::Text& caption = Label(w, "Caption", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {1600.0f, 120.0f}, kTitleSize);
  caption.alignment = platform::TextAlign::Center;
  caption_ = caption.ref_as(&caption);
  platform::Button& skip = TextButton(w, "Skip", root, {1.0f, 0.0f}, {-kMargin - kButtonSize.x, kMargin * 3}, "Skip");
  platform::Button& close = TextButton(w, "Close", root, {1.0f, 1.0f}, {-kMargin - kButtonSize.x, -kMargin * 3}, "X");
  skip_ = skip.ref_as(&skip);
  close_ = close.ref_as(&close);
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

platform::HouseVideoSource* VideoAdPanel::Playing() const {
  const platform::VideoAdSources* sources = world().find_service<platform::VideoAdSources>();
  if (!sources) return nullptr;
  for (platform::RewardedVideoSource* s : {sources->rewarded_ad, sources->rewarded_placement})
    if (auto* house = dynamic_cast<platform::HouseVideoSource*>(s); house && house->playing()) return house;
  return nullptr;
}

std::string VideoAdPanel::Caption(const platform::HouseVideoSource& source) {
  const platform::HouseClip* clip = source.clip();
  const int left = static_cast<int>(std::ceil(source.seconds_left() - platform::kTimeEpsilon));
  return fmt::format("{} · reward in {} s", clip ? clip->name : std::string(), left);
}

void VideoAdPanel::Update() {
  platform::GameObject* root = root_.get();
  if (!root) return;
  const platform::HouseVideoSource* playing = Playing();
  root->set_active(playing != nullptr);
  if (!playing) return;
  if (platform::Text* t = caption_.get()) t->set_text(Caption(*playing));
  if (platform::Button* skip = skip_.get()) skip->object().set_active(playing->can_skip());
}

bool VideoAdPanel::shown() const {
  const platform::GameObject* root = root_.get();
  return root && root->active_self();
}

const std::string& VideoAdPanel::caption() const {
  static const std::string kNone;
  const platform::Text* t = caption_.get();
  return t ? t->text() : kNone;
}

}  // namespace game
