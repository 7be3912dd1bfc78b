// The intro scene (position 0 of the scene list: the game starts there) and the intro video
// scene, with the content they show.
#pragma once

#include "game/state/GameSetup.h"
#include "game/state/StoryFile.h"
#include "platform/video/VideoDecoder.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Scenes;
class World;
}  // namespace platform

namespace game {

inline constexpr std::string_view kIntroScene = "Intro";
inline constexpr int kIntroScenePosition = 0;
// Reached from the closing scene "Final" ("watch the story again"); it leads on to "Level1".
inline constexpr std::string_view kIntroVideoScene = "IntroVideo";
inline constexpr int kIntroVideoScenePosition = 5;

// The picture the video player's frames go to, shown full screen by the video scene.
inline constexpr std::string_view kVideoPicture = "IntroVideoFrame";
// Terms of the video scene's text panel.
inline constexpr std::string_view kStoryTitleTerm = "intro.title";
inline constexpr std::string_view kStoryTextTerm = "intro.story";
inline constexpr std::string_view kTapTerm = "intro.tap";

// Label boxes (canvas units of the 1920 × 1080 reference) and font sizes of the startup scenes;
// the label-fit test lays every translation out against them.
struct LabelBox {
  float width;
  float height;
  float fontSize;
};
inline constexpr LabelBox kVersionLabel{320.0f, 48.0f, 30.0f};
inline constexpr LabelBox kStoryTitleLabel{1200.0f, 110.0f, 72.0f};
inline constexpr LabelBox kStoryTextLabel{1400.0f, 520.0f, 44.0f};
inline constexpr LabelBox kTapLabel{1000.0f, 70.0f, 36.0f};

struct StartupContent {
  std::filesystem::path levels;                      // the level files (content/levels)
  int totalLevels = GameSetup::kDefaultTotalLevels;  // entries of a new catalogue
  StoryTable story;                                  // the story lines by catalogue index (content/story/dialogs.json)
  std::vector<std::string> posters;  // poster picture names; the first is the store picture, never shown
  std::filesystem::path video;       // the intro video (content/video/intro.webm)
  std::string soundtrack;            // the video's soundtrack: a clip name of the sound bank
  float videoDuration = 8.0f;        // seconds of video before the text panel
  platform::VideoDecoderFactory decoders;
  // Shows a video picture as kVideoPicture (the window host uploads it as a texture).
  std::function<void(const platform::VideoFrame&)> showFrame;
};

// The game's content under `root` (the content folder): level files, the story table (an error
// line and no story when it cannot be read), the posters Poster0..Poster3, the video and its
// soundtrack clip "IntroVideo".
StartupContent startup_content(const std::filesystem::path& root);

// Registers "Intro" at position 0 and "IntroVideo" at position 5. `content` is copied.
void register_startup_scenes(platform::Scenes& scenes, StartupContent content);

// The intro scene: GameSetup first, then the level authoring objects, the intro's canvas
// (poster, version label) and the Intro component.
void build_intro_scene(platform::World& world, const StartupContent& content);

// The video scene: the player with its soundtrack and StreamVideo, the full-screen picture and
// the hidden text panel (title, the start of the story, the prompt to touch).
void build_video_scene(platform::World& world, const StartupContent& content);

}  // namespace game
