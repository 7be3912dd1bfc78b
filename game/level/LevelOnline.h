// What the online services add to a level scene: their components (games service, videos,
// notifications) with their panels on the interface's canvas, wired to the level interface's
// controls, and the account sheet of the settings panel. Scenes built in a world without the
// online services (tests, the simulator) get the same objects, which then stay idle.
#pragma once

namespace platform {
class World;
class GameObject;
}  // namespace platform

namespace game {

class LevelsManager;

// Object names of the account sheet's fields (tests and the simulator type into them).
inline constexpr const char* kAccountEmailField = "AccountEmail";
inline constexpr const char* kAccountPasswordField = "AccountPassword";

// AddOnlineSceneParts on `canvas`, then: AdsManager's button, panel and close button are the video
// offer's watch button, the offer panel and its close button; GPSManager's two buttons are the pause
// panel's leaderboards and achievements buttons.
void add_level_online_parts(platform::World& world, LevelsManager& controller, platform::GameObject& canvas);

// The settings panel's account button and the account sheet (AccountPanel) over the panel.
void build_account_panel(platform::World& world, LevelsManager& controller);

}  // namespace game
