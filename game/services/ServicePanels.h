// The in-game panels of the desktop's services: the games service's two screens (achievements with
// their locked / unlocked state, the three boards with the player's best) and the rewarded video
// playing with its countdown. Each builds its own elements under the object it is added to.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/online/GamesService.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class HouseVideoSource;
class Text;
}  // namespace platform

namespace game {

// Shows the screens that the local games service hands over; hidden until then.
class GamesPanel : public platform::Component {
 public:
  static constexpr float kRowHeight = 56.0f;
  static constexpr float kWidth = 1200.0f;

  void Awake() override;
  void Start() override;

  void ShowAchievements(const platform::AchievementsScreen& screen);
  void ShowLeaderboards(const platform::LeaderboardsScreen& screen);
  void Close();

  bool shown() const;
  // The texts on show: the title, then one line a row.
  std::vector<std::string> lines() const;

  // A row's line.
  static std::string AchievementLine(const platform::AchievementsScreen::Row& row);
  static std::string LeaderboardLine(const platform::LeaderboardsScreen::Row& row);

 private:
  void Show(const std::string& title, const std::vector<std::string>& rows);

  platform::ObjRef root_;
  platform::Ref<platform::Text> title_;
  platform::Ref<platform::Button> close_;
  std::vector<platform::ObjRef> rows_;
};

// Covers the screen while an in-house rewarded video plays: the clip, a countdown, and the skip
// (when the source allows it yet) and close buttons.
class VideoAdPanel : public platform::Component {
 public:
  void Awake() override;
  void Update() override;

  bool shown() const;
  const std::string& caption() const;
  // The buttons, for the player (and tests).
  platform::Button* skipButton() const { return skip_.get(); }
  platform::Button* closeButton() const { return close_.get(); }

  // "Level1-3 solution · reward in 4 s": what the panel says while `source` plays.
  static std::string Caption(const platform::HouseVideoSource& source);

 private:
  platform::HouseVideoSource* Playing() const;

  platform::ObjRef root_;
  platform::Ref<platform::Text> caption_;
  platform::Ref<platform::Button> skip_;
  platform::Ref<platform::Button> close_;
};

}  // namespace game
