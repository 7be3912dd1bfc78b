// FinalManager: the closing scene's controller. It thanks the player, shows the stars and medals
// earned over the whole game, and leads back to the level select of the last level's scene, to
// the story video again (which goes on to the first level), or to the last level's shortest
// solution, played from its start.
#pragma once

#include "game/level/LevelRecords.h"
#include "platform/core/Component.h"

#include <array>
#include <string_view>

namespace game {

struct GameAA;

// The closing scene's buttons by the names a script presses them with: the way back to the levels,
// the story video and the last level's shortest solution.
inline constexpr std::string_view kFinalBackButton = "back";
inline constexpr std::string_view kFinalStoryButton = "watchStory";
inline constexpr std::string_view kFinalSolutionButton = "watchSolution";
inline constexpr std::array<std::string_view, 3> kFinalButtons{kFinalBackButton, kFinalStoryButton,
                                                               kFinalSolutionButton};

class FinalManager : public platform::Component {
 public:
  LabelRef totalStars;
  LabelRef totalMedals;
  ButtonRef back;
  ButtonRef watchStory;
  ButtonRef watchSolution;

  // Loads the save again: the scene change before this scene silenced the sound in memory only.
  void Awake() override;
  void Start() override;
  // The back key leads back as the button does.
  void Update() override;

  // Loads the last level's scene and asks its controller to open the level select.
  void BackToLevels();
  // Loads the intro video scene; it makes the first level current, and a touch after the story
  // goes on to "Level1".
  void WatchStory();
  // Loads the last level's scene, whose controller plays its shortest solution from the start and
  // then comes back here.
  void WatchSolution();
  bool IsLeaving() const { return leaving_; }
  // The totals are shown and the button wired.
  bool IsStarted() const { return started_; }

  // Stars earned in every level, as the progress records hold them.
  static int TotalStars(const GameAA& aa);

 private:
  // Loads the last level's scene carrying `request` (an object that outlives the change, which the
  // level controller takes at its start).
  void LeaveForLastLevel(std::string_view request);

  bool leaving_ = false;
  bool started_ = false;
};

}  // namespace game
