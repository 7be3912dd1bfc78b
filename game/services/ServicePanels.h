// The in-game panels of the desktop's services: the games service's two screens (the achievements
// with a star for each one won, the three boards with the player's rank and best) and the rewarded
// video's screen (what it shows, its progress and countdown to the hint). Everything is in the
// player's language; each builds its own elements under the object it is added to.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/online/GamesService.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Button;
class HouseVideoSource;
class Image;
class Text;
}  // namespace platform

namespace game {

// Shows the screens that the local games service hands over; hidden until then. A card over the
// level, two columns of achievements on a landscape screen, one on a portrait one.
class GamesPanel : public platform::Component {
 public:
  static constexpr float kRowHeight = 62.0f;
  static constexpr float kWidth = 1400.0f;
  static constexpr float kHeight = 1000.0f;
  static constexpr float kPortraitWidth = 1000.0f;
  static constexpr float kPortraitHeight = 1560.0f;
  static constexpr int kRowsPerColumn = 10;

  void Awake() override;
  void Start() override;

  void ShowAchievements(const platform::AchievementsScreen& screen);
  void ShowLeaderboards(const platform::LeaderboardsScreen& screen);
  void Close();

  bool shown() const;
  // The texts on show: the title, then one line a row ("[x] Title: what it asks", "Board: best").
  std::vector<std::string> lines() const;

 private:
  struct Row {
    std::string picture;  // the row's icon
    std::string title;
    std::string detail;  // what the achievement asks, or the player's rank and best
    bool dim = false;    // an achievement not won yet
    std::string line;    // the row as one line of text (lines())
  };
  void Show(std::string_view titleTerm, const std::vector<Row>& rows);
  // The translation of `term`, or `english` where the tables have none.
  std::string Words(std::string_view term, std::string_view english) const;

  platform::ObjRef root_;
  platform::Ref<platform::Text> title_;
  platform::Ref<platform::Button> close_;
  std::vector<platform::ObjRef> rows_;
  std::vector<std::string> lines_;
};

// Covers the screen while an in-house rewarded video plays: what it shows (the story's poster, or
// the level's way through as a row of steps lit one by one), a bar filling as it plays with the
// countdown to the hint, and the skip (when the source allows it yet) and close buttons.
class VideoAdPanel : public platform::Component {
 public:
  static constexpr std::string_view kStoryPicture = "Poster0";
  static constexpr int kStepsPerRow = 12;

  void Awake() override;
  void Update() override;

  bool shown() const;
  // What the screen shows ("The way through level 2"), and the countdown ("Your hint in 4 s").
  const std::string& caption() const;
  const std::string& countdown() const;
  // The buttons, for the player (and tests).
  platform::Button* skipButton() const { return skip_.get(); }
  platform::Button* closeButton() const { return close_.get(); }

 private:
  platform::HouseVideoSource* Playing() const;
  // Lays the screen out for the clip that just began.
  void Begin(const platform::HouseVideoSource& source);
  std::string Words(std::string_view term, std::string_view english) const;

  platform::ObjRef root_;
  platform::Ref<platform::Text> caption_;
  platform::Ref<platform::Text> countdown_;
  platform::Ref<platform::Image> poster_;
  platform::Ref<platform::Image> progress_;
  platform::ObjRef steps_;
  std::vector<platform::Ref<platform::Text>> stepLabels_;
  platform::Ref<platform::Button> skip_;
  platform::Ref<platform::Button> close_;
  std::string clip_;  // the clip the screen is laid out for
  double length_ = 0.0;
};

}  // namespace game
