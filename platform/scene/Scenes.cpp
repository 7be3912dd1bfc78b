// Scene switching at the end of the frame, background-load progress and the scene-loaded event.
#include "platform/scene/Scenes.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/scene/Pool.h"

namespace platform {

namespace {
// OnDestroy handlers may create objects while a scene unloads; they are destroyed in further
// passes, up to this many.
constexpr int kMaxUnloadPasses = 8;
}  // namespace

// ---- SceneLoad ----

float SceneLoad::progress() const {
  // An empty handle reports 0 and is never done. Otherwise progress steps through 0, 0.3, 0.6 and
  // 0.9 as frames_loaded goes from 0 to 3, and jumps to 1 when the switch is done.
  if (!state_) return 0.0f;
  if (state_->done) return 1.0f;
  if (state_->frames_loaded >= kBackgroundLoadFrames) return kActivationProgress;
  return kActivationProgress * static_cast<float>(state_->frames_loaded) / static_cast<float>(kBackgroundLoadFrames);
}

bool SceneLoad::is_done() const {
  return state_ && state_->done;
}
bool SceneLoad::is_superseded() const {
  return state_ && state_->superseded;
}
bool SceneLoad::allow_activation() const {
  return state_ && state_->allow_activation;
}

void SceneLoad::set_allow_activation(bool allow) {
  // Shared with the pending request, so the change is seen the next time step runs. It does
  // nothing on an empty handle or after the switch.
  if (state_) state_->allow_activation = allow;
}

SceneInfo SceneLoad::scene() const {
  return state_ ? state_->scene : SceneInfo{};
}

// ---- Scenes ----

Scenes::Scenes(World& world) : world_(world) {
  world_.provide<Scenes>(this);
  // The stage calls step at the end of each frame; that is where a waiting request is counted
  // forward and carried out.
  world_.add_stage(FrameStage::EndOfFrame, [this] { step(); });
}

Scenes::~Scenes() {
  if (world_.find_service<Scenes>() == this) world_.provide<Scenes>(nullptr);
}

void Scenes::register_scene(std::string name, int position, Builder builder) {
  if (name.empty() || position < 0 || !builder) {
    log::error("scene \"{}\" at position {}: needs a name, a position of 0 or more and a builder; not registered", name,
               position);
    return;
  }
  // Both the name and the position are checked before anything is stored, so a refused scene
  // leaves no half entry in either map.
  if (by_name_.count(name) != 0) {
    log::error("scene \"{}\" is registered already; kept the first one", name);
    return;
  }
  if (const auto it = by_position_.find(position); it != by_position_.end()) {
    log::error("scene \"{}\": position {} belongs to scene \"{}\" already; not registered", name, position,
               it->second->info.name);
    return;
  }
  // The name is moved into the entry, so the code below reads it from there. Entries are held by
  // unique_ptr, which keeps the raw pointers in both maps valid as the vector grows.
  entries_.push_back(std::make_unique<Entry>(Entry{{std::move(name), position}, std::move(builder)}));
  const Entry* entry = entries_.back().get();
  by_name_.emplace(entry->info.name, entry);
  by_position_.emplace(position, entry);
}

const Scenes::Entry* Scenes::find(std::string_view name) const {
  const auto it = by_name_.find(name);
  return it != by_name_.end() ? it->second : nullptr;
}

const Scenes::Entry* Scenes::find(int position) const {
  const auto it = by_position_.find(position);
  return it != by_position_.end() ? it->second : nullptr;
}

bool Scenes::has_scene(std::string_view name) const {
  return find(name) != nullptr;
}
bool Scenes::has_scene(int position) const {
  return find(position) != nullptr;
}

void Scenes::load(std::string_view name) {
  const Entry* entry = find(name);
  if (!entry) {
    log::error("load of scene \"{}\": no such scene; stayed in \"{}\"", name, active_.name);
    return;
  }
  request(*entry, nullptr);
}

void Scenes::load(int position) {
  const Entry* entry = find(position);
  if (!entry) {
    log::error("load of scene at position {}: no such scene; stayed in \"{}\"", position, active_.name);
    return;
  }
  request(*entry, nullptr);
}

SceneLoad Scenes::load_async(std::string_view name) {
  const Entry* entry = find(name);
  if (!entry) {
    log::error("background load of scene \"{}\": no such scene; stayed in \"{}\"", name, active_.name);
    // The empty handle converts to false, which is how a caller can tell that no load was started.
    return {};
  }
  return request_background(entry);
}

SceneLoad Scenes::load_async(int position) {
  const Entry* entry = find(position);
  if (!entry) {
    log::error("background load of scene at position {}: no such scene; stayed in \"{}\"", position, active_.name);
    return {};
  }
  return request_background(entry);
}

SceneLoad Scenes::request_background(const Entry* entry) {
  // The state is shared by the caller's handle and the request, so the handle can still be read
  // after the request is finished or replaced.
  auto state = std::make_shared<SceneLoad::State>();
  state->scene = entry->info;
  request(*entry, state);
  return SceneLoad(std::move(state));
}

void Scenes::request(const Entry& entry, std::shared_ptr<SceneLoad::State> state) {
  if (pending_) {
    log::info("load of scene \"{}\" replaced by a load of \"{}\"", pending_->entry->info.name, entry.info.name);
    // Only background loads have a handle to tell; a replaced blocking load just disappears.
    if (pending_->state) pending_->state->superseded = true;
  }
  // Tested before state is moved into the request, after which it would be null.
  const bool background = state != nullptr;
  pending_ = std::make_unique<Request>(Request{&entry, std::move(state)});
  // Before the first frame there is no frame to finish: hosts start their first scene this way.
  if (!background && !applying_ && world_.clock().frame() == 0) step();
}

void Scenes::step() {
  // While a scene is being applied, a new request stays pending instead of starting a second
  // switch inside the first.
  if (!pending_ || applying_) return;
  if (SceneLoad::State* state = pending_->state.get()) {
    // The count stops at 3, so a load held back by its caller can wait for any number of frames.
    // With activation allowed, the third step both reaches 3 and switches.
    if (state->frames_loaded < kBackgroundLoadFrames) ++state->frames_loaded;
    if (state->frames_loaded < kBackgroundLoadFrames || !state->allow_activation) return;
  }
  // Taken out first: a request made by the new scene waits for the end of the next frame.
  const std::unique_ptr<Request> request = std::move(pending_);
  // The local request keeps the shared state alive through the switch even if the caller has
  // dropped its handle.
  apply(*request->entry, request->state.get());
}

void Scenes::apply(const Entry& entry, SceneLoad::State* state) {
  applying_ = true;
  // Runs before active_ changes, so its error line names the scene being left. The new name is set
  // before the builder runs, so code called from the builder already sees the new scene as active.
  unload_current();
  active_ = entry.info;
  entry.builder(world_);
  // Set before the event is raised, so handlers that look at the load handle find it done.
  if (state) state->done = true;
  log::info("scene \"{}\" (position {}) loaded", active_.name, active_.position);
  // A copy: a handler may request another load, which must not touch what the others are given.
  const SceneInfo loaded = active_;
  scene_loaded_.raise(loaded);
  // Cleared only after the handlers have run, so a load requested by the builder or a handler
  // waits for a later step, even before the first frame.
  applying_ = false;
}

void Scenes::unload_current() {
  for (int pass = 0; pass < kMaxUnloadPasses; ++pass) {
    bool destroyed = false;
    for (GameObject* root : world_.roots()) {
      // Only roots are asked whether they outlive the scene; children follow their root.
      if (root->outlives_scene()) continue;
      world_.destroy(*root);
      destroyed = true;
    }
    // A pass that finds nothing to destroy ends the loop. If an OnDestroy handler makes one new
    // root, the first pass removes the old scene, the second that root, and the third finds
    // nothing.
    if (!destroyed) break;
    world_.flush_destroyed();
  }
  std::size_t left = 0;
  for (GameObject* root : world_.roots())
    if (!root->outlives_scene()) ++left;
  if (left > 0)
    log::error("unloading scene \"{}\": {} root objects made while it unloaded were kept; they join the next scene",
               active_.name, left);
  // Comes after the flush, when the refs of destroyed instances no longer resolve and their
  // records can be told apart. Hosts without a pool skip it.
  if (Pool* pool = world_.find_service<Pool>()) pool->forget_destroyed();
}

}  // namespace platform
