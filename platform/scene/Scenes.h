// Scene registry and loading: scenes are builder functions, switched at the end of a frame.
#pragma once

#include "platform/core/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;

struct SceneInfo {
  std::string name;
  int position = -1;  // place in the scene list; -1 before the first scene
};

// Background loading: frames over which the progress climbs to the hold point, and that point.
inline constexpr int kBackgroundLoadFrames = 3;
inline constexpr float kActivationProgress = 0.9f;

// Follows one background load. Stays valid after the scene that asked for it is gone.
class SceneLoad {
 public:
  SceneLoad() = default;

  // False for the empty handle returned for an unknown scene.
  bool valid() const { return state_ != nullptr; }
  explicit operator bool() const { return valid(); }
  // 0 at the request, climbing over kBackgroundLoadFrames frames to 0.9, where it holds until
  // activation is allowed; 1 once the new scene runs.
  float progress() const;
  bool is_done() const;
  // A later load request took over before this one switched the scene; it never will.
  bool is_superseded() const;
  bool allow_activation() const;
  void set_allow_activation(bool allow);
  // The scene being loaded (empty for the empty handle).
  SceneInfo scene() const;

 private:
  friend class Scenes;
  struct State {
    SceneInfo scene;
    int frames_loaded = 0;
    bool allow_activation = true;
    bool done = false;
    bool superseded = false;
  };
  explicit SceneLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

// The scene service. Like every service it is owned by the host and lives as long as the world
// runs frames.
class Scenes {
 public:
  using Builder = std::function<void(World&)>;

  explicit Scenes(World& world);
  Scenes(const Scenes&) = delete;
  Scenes& operator=(const Scenes&) = delete;
  ~Scenes();

  // Registers the scene `name` at `position` in the scene list. A name or position taken
  // already, or a negative position, is refused with an error line.
  void register_scene(std::string name, int position, Builder builder);
  bool has_scene(std::string_view name) const;
  bool has_scene(int position) const;

  // Blocking load: the switch happens at the end of the current frame (EndOfFrame stage),
  // never in the middle of one, so it is safe from any callback; the latest request wins.
  // Before the first frame has run the switch happens at once, which is how hosts start the
  // first scene. An unknown scene gives one error line and changes nothing.
  void load(std::string_view name);
  void load(int position);

  // Background load: progress climbs over a few frames; the switch happens at the end of the
  // first frame at which it has reached 0.9 with activation allowed (allowed by default).
  SceneLoad load_async(std::string_view name);
  SceneLoad load_async(int position);

  // A switch is requested and has not happened yet.
  bool switch_pending() const { return pending_ != nullptr; }
  const std::string& active_name() const { return active_.name; }
  int active_position() const { return active_.position; }
  const SceneInfo& active() const { return active_; }

  // Raised after the new scene's builder ran, with its name and position.
  Event<const SceneInfo&>& scene_loaded() { return scene_loaded_; }

 private:
  struct Entry {
    SceneInfo info;
    Builder builder;
  };
  const Entry* find(std::string_view name) const;
  const Entry* find(int position) const;
  void request(const Entry& entry, std::shared_ptr<SceneLoad::State> state);
  SceneLoad request_background(const Entry* entry);
  void step();
  void apply(const Entry& entry, SceneLoad::State* state);
  void unload_current();

  World& world_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::map<std::string, const Entry*, std::less<>> by_name_;
  std::map<int, const Entry*> by_position_;

  struct Request {
    const Entry* entry = nullptr;
    std::shared_ptr<SceneLoad::State> state;  // set for a background load
  };
  std::unique_ptr<Request> pending_;
  bool applying_ = false;
  SceneInfo active_;
  Event<const SceneInfo&> scene_loaded_;
};

}  // namespace platform
