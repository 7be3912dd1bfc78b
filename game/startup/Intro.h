// Intro: the first scene's component. Shows a poster and the version, fixes the graphics quality
// and the screen sleep, lets the online services come up, restores the cloud copy on the first
// start after an installation, saves, and loads the scene of the player's current level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class Intro : public platform::Component {
 public:
  static constexpr std::string_view kFirstPlayKey = "FirstPlay";
  static constexpr int kDefaultTimeShowingIntro = 5;
  // Time allowed for the cloud copy to arrive and be restored.
  static constexpr double kRestoreWaitSeconds = 1.0;
  // Screens at most this wide get the low preset when the device draws no shadows.
  static constexpr int kLowQualityMaxWidth = 854;

  int timeShowingIntro = kDefaultTimeShowingIntro;
  // Only its presence matters: the intro refuses to move on without it.
  std::optional<std::string> nextScene;
  std::vector<std::string> posters;  // picture names; the first is never chosen when there are more
  platform::Ref<platform::Image> background;
  platform::Ref<platform::Text> version;
  std::string email;
  std::string password;
  std::string playerId;
  std::string userId;

  // The steps the design runs when the component is created (poster, screen sleep, quality) run
  // at the start of Start, because a scene sets the fields after creation; then the timed routine.
  void Start() override;

  // Stores "FirstPlay", creates the first progress record when there is none, records shadow
  // support, saves and loads the current level's scene in the background.
  void ShowNextScene();

  // Online operations (answers arrive through the online layer on the main thread).
  void FirebaseAuth();
  void DataBase_Load();
  void OnTokenReceived();
  void OnMessageReceived(const std::string& sender);

  // The quality preset for a device: 2 with shadows; else 0 up to 854 pixels wide, 1 above.
  static int QualityFor(bool supportsShadows, int screenWidth);

  // The poster index shown, or -1 for none.
  int shownPoster() const { return shownPoster_; }

 private:
  void ShowPoster();
  void SetQuality();
  platform::Routine Run();

  int shownPoster_ = -1;
};

}  // namespace game
