// The intro and video scenes, assembled in code.
#include "game/startup/StartupScenes.h"

#include "game/audio/SoundClips.h"
#include "game/services/OnlineServices.h"
#include "game/startup/HideCursor.h"
#include "game/startup/Intro.h"
#include "game/startup/StreamVideo.h"
#include "game/state/GameAA.h"
#include "game/state/GameSetup.h"
#include "game/state/LevelCatalogue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/device/Log.h"
#include "platform/device/Settings.h"
#include "platform/scene/Scenes.h"
#include "platform/text/Localization.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextZoom.h"
#include "platform/video/VideoPlayer.h"

#include <memory>

namespace game {
namespace {

// Assembles the intro and intro video scenes object by object and gathers the content they show.
// startup_content turns a root folder into paths, names and the story table;
// register_startup_scenes keeps one copy of that content and hands it to a builder whenever a
// scene is built. The builders create objects, fill in their public fields and then connect them
// by reference. Order matters: adding a component runs its Awake at once, and the video scene
// relies on this to have the save loaded before it picks a language.
constexpr platform::Vec2 kCentre{0.5f, 0.5f};
constexpr platform::Vec2 kBottomRight{1.0f, 0.0f};
constexpr platform::Vec2 kVersionPosition{-180.0f, 40.0f};
constexpr platform::Vec2 kTitlePosition{0.0f, 330.0f};
constexpr platform::Vec2 kStoryPosition{0.0f, 0.0f};
constexpr platform::Vec2 kTapPosition{0.0f, -380.0f};
constexpr float kPanelShade = 0.72f;
constexpr int kPosterCount = 4;

// The rectangle is added but not placed, so callers stretch it themselves and need no null check
// when they fetch it.
platform::GameObject& element(platform::World& world, const std::string& name, platform::GameObject& parent) {
  platform::GameObject& o = world.create(name, &parent);
  o.add_component<platform::RectTransform>();
  return o;
}

// `position` is an offset from the anchor point: on the 1920 × 1080 reference, kBottomRight with
// (-180, 40) gives (1740, 40). The text stays unset for the caller to fill or pass on.
platform::Text& label(platform::World& world, const std::string& name, platform::GameObject& parent,
                      platform::Vec2 anchor, platform::Vec2 position, const LabelBox& box) {
  platform::GameObject& o = world.create(name, &parent);
  o.add_component<platform::RectTransform>().place(anchor, position, {box.width, box.height});
  platform::Text& text = o.add_component<platform::Text>();
  text.size = box.fontSize;
  return text;
}

}  // namespace

// Only the story file is opened here; the other paths are put together without checking that
// anything is there. decoders and showFrame are not set, so they have to be filled in before
// register_startup_scenes takes the content.
StartupContent startup_content(const std::filesystem::path& root) {
  StartupContent content;
  content.levels = root / "levels";
  if (StoryFileResult story = read_story_file(root / "story" / "dialogs.json")) {
    content.story = std::move(*story.story);
  } else {
    platform::log::error("startup: {}; the levels play without story lines", story.error);
  }
  for (int i = 0; i < kPosterCount; ++i) content.posters.push_back("Poster" + std::to_string(i));
  content.video = root / "video" / "intro.webm";
  content.soundtrack = std::string(kIntroSoundtrack);
  return content;
}

void register_startup_scenes(platform::Scenes& scenes, StartupContent content) {
  // Both lambdas share this one copy, which lives as long as either of them and serves repeated
  // builds of a scene. It is const because a change made by one builder would show in the other
  // scene.
  auto shared = std::make_shared<const StartupContent>(std::move(content));
  scenes.register_scene(std::string(kIntroScene), kIntroScenePosition,
                        [shared](platform::World& world) { build_intro_scene(world, *shared); });
  scenes.register_scene(std::string(kIntroVideoScene), kIntroVideoScenePosition,
                        [shared](platform::World& world) { build_video_scene(world, *shared); });
}

void build_intro_scene(platform::World& world, const StartupContent& content) {
  // First: its Start loads or creates the catalogue before the authoring objects fill it.
  world.create("GameSetup").add_component<GameSetup>().totalLevels = content.totalLevels;
  author_levels(world, content.levels, content.story);

  platform::GameObject& canvas = world.create("IntroCanvas");
  canvas.add_component<platform::Canvas>();
  platform::GameObject& background = element(world, "Background", canvas);
  background.get_component<platform::RectTransform>()->stretch();
  platform::Image& poster = background.add_component<platform::Image>();
  poster.preserve_aspect = true;
  platform::Text& version = label(world, "Version", canvas, kBottomRight, kVersionPosition, kVersionLabel);
  version.alignment = platform::TextAlign::Right;
  // The games service's manager tells the intro who plays; its panels would show over the poster.
  AddOnlineSceneParts(world, canvas);

  // The pointer switch lives for the whole run: the first intro makes it.
  if (!world.find_component<HideCursor>()) {
    HideCursor& cursor = world.create("HideCursor").add_component<HideCursor>();
    cursor.cursorTexture = std::string(HideCursor::kPointerPicture);
    cursor.hotSpot = HideCursor::kPointerHotSpot;
  }

  Intro& intro = world.create("Intro").add_component<Intro>();
  intro.nextScene = "Level";
  intro.posters = content.posters;
  intro.background = poster.ref_as(&poster);
  intro.version = version.ref_as(&version);
  if (const auto* settings = world.find_service<platform::Settings>()) {
    intro.email = settings->account_email();
    intro.password = settings->account_password();
  }
}

// StreamVideo::Start looks for the VideoPlayer and the AudioSource on its own object, so all three
// components must sit on the same holder.
void build_video_scene(platform::World& world, const StartupContent& content) {
  platform::GameObject& holder = world.create(std::string(kIntroVideoScene));
  // Created first: its Awake loads the save, whose language the panel's texts then use.
  platform::VideoPlayer& player = holder.add_component<platform::VideoPlayer>();
  player.file = content.video;
  player.decoders = content.decoders;
  // showFrame has to publish each frame under kVideoPicture, the name the full-screen image below
  // uses.
  player.on_frame = content.showFrame;
  platform::AudioSource& sound = holder.add_component<platform::AudioSource>();
  if (!content.soundtrack.empty()) sound.set_clip(content.soundtrack);
  StreamVideo& stream = holder.add_component<StreamVideo>();
  // Replaces the component's own default of 3 seconds. With the content's default of 8, and
  // StreamVideo's 10 for the text, touches count from 18 seconds after playback begins.
  stream.videoDuration = content.videoDuration;

  platform::Localization* texts = world.find_service<platform::Localization>();
  // The save's language; with no save yet (the scene entered before any intro), the device's, as
  // a first start would choose it.
  const std::optional<std::string>& saved = GameManager::AA().language;
  const auto* device = world.find_service<platform::Device>();
  const std::string language = saved ? *saved : device ? device->interface_language() : std::string();
  // Must come before the labels below: each is given its translation once, as a finished string.
  if (texts) texts->set_language(language);
  // Without a localization service the term itself is shown, for example "intro.tap" in place of
  // the prompt.
  const auto translate = [texts](std::string_view term) { return texts ? texts->translate(term) : std::string(term); };

  platform::GameObject& canvas = world.create("VideoCanvas");
  canvas.add_component<platform::Canvas>();
  platform::GameObject& picture = element(world, "Video", canvas);
  picture.get_component<platform::RectTransform>()->stretch();
  platform::Image& frame = picture.add_component<platform::Image>();
  frame.set_picture(std::string(kVideoPicture));
  frame.preserve_aspect = true;

  platform::GameObject& panel = element(world, "StoryPanel", canvas);
  panel.get_component<platform::RectTransform>()->stretch();
  platform::Image& shade = panel.add_component<platform::Image>();
  shade.set_colour({0.0f, 0.0f, 0.0f, kPanelShade});
  // Bigger text grows the story's three lines within the screen.
  panel.add_component<platform::TextZoom>().contents = true;
  label(world, "Title", panel, kCentre, kTitlePosition, kStoryTitleLabel).set_text(translate(kStoryTitleTerm));
  label(world, "Story", panel, kCentre, kStoryPosition, kStoryTextLabel).set_text(translate(kStoryTextTerm));
  label(world, "Tap", panel, kCentre, kTapPosition, kTapLabel).set_text(translate(kTapTerm));
  panel.set_active(false);
  // The field named canvas takes the text panel, not VideoCanvas. Left unset, Play would skip
  // showing the panel and still accept touches after the text time.
  stream.canvas = panel.ref();
}

}  // namespace game
