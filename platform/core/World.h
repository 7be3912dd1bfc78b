// The world: every live scene object, the clock, the scheduler of delayed calls and routines,
// the engine services and the frame loop in its fixed order.
#pragma once

#include "platform/core/Clock.h"
#include "platform/core/Message.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Steps of a frame that engine services hook into (see World::frame).
enum class FrameStage { Input, Tweens, Physics, EndOfFrame, Render, Count };

namespace detail {
std::size_t next_service_index();
template <class T>
std::size_t service_index() {
  static const std::size_t index = next_service_index();
  return index;
}
}  // namespace detail

class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // One frame of `dt` real seconds, in this order:
  //  1. clocks advance (game time by dt × time scale);
  //  2. Input stage: queued touches, keys, back key and focus reach the recognizers;
  //  3. Start() of components that have not started yet (Awake ran at creation);
  //  4. Update() of every active, enabled component in creation order;
  //  5. delayed calls and routines whose wait is over, in the order they were scheduled;
  //  6. Tweens stage;
  //  7. Physics stage (trigger enter / stay / exit);
  //  8. objects destroyed during the frame go away, with their routines and delayed calls;
  //     then the EndOfFrame stage (a requested scene switch happens here);
  //  9. Render stage.
  void frame(double dt);

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // Objects. A new object is a root of the current scene unless given a parent.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  // Destroys the object and its descendants at the end of the frame.
  void destroy(GameObject& object);
  // Destroys the object `seconds` of game time from now.
  void destroy_after(GameObject& object, double seconds);
  // Applies pending destructions now (scene loading uses this between scenes).
  void flush_destroyed();
  // Destroys every object at once (hosts call it before their services go away).
  void clear();

  GameObject* resolve(std::uint32_t index, std::uint32_t generation) const;
  // First active object with the tag, in creation order.
  GameObject* find_with_tag(std::string_view tag) const;
  void find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const;
  // First active object with the name, in creation order.
  GameObject* find(std::string_view name) const;
  std::vector<GameObject*> roots() const;
  // The same into `out` (cleared first), for callers that walk the roots every frame.
  void roots(std::vector<GameObject*>& out) const;
  std::size_t object_count() const { return live_objects_; }
  template <class T>
  T* find_component() const {
    for (GameObject* o : order_)
      if (o && o->active_in_hierarchy())
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
  }

  // Messages by name: calls `name` on each component of the object that publishes it.
  // Returns whether any did. A name nothing there answers, or a dead reference, logs one error
  // line: a call by name that goes nowhere is a fault of the sender.
  bool send(GameObject& object, std::string_view name, const MessageArg& arg = {});
  bool send(ObjRef object, std::string_view name, const MessageArg& arg = {});
  // The same for a notice that only some objects take (the pool's spawn notices to every object
  // of a tree): nothing is logged when none answers.
  bool offer(GameObject& object, std::string_view name, const MessageArg& arg = {});

  // Engine services, reached by type. provide() does not take ownership.
  template <class T>
  void provide(T* service) {
    const std::size_t i = detail::service_index<T>();
    if (services_.size() <= i) services_.resize(i + 1, nullptr);
    services_[i] = service;
  }
  template <class T>
  T* find_service() const {
    const std::size_t i = detail::service_index<T>();
    return i < services_.size() ? static_cast<T*>(services_[i]) : nullptr;
  }
  template <class T>
  T& service() const {
    T* s = find_service<T>();
    if (!s) missing_service(typeid(T).name());
    return *s;
  }

  void add_stage(FrameStage stage, std::function<void()> step);

  // Scheduler, used by components and routines.
  void schedule_call(Component& owner, int operation, double seconds);
  void schedule_call(Component& owner, std::function<void()> call, double seconds);
  void cancel_calls(const Component& owner, int operation = -1);
  bool has_calls(const Component& owner, int operation = -1) const;
  RoutineId start_routine(Component& owner, Routine routine, std::string_view name);
  void stop_routine(RoutineId id);
  bool routine_alive(RoutineId id) const;
  const std::string* routine_name(RoutineId id) const;
  void wait_routine(RoutineId id, double seconds, bool real);
  void wait_routine_frame(RoutineId id);
  void wait_routine_until(RoutineId id, const std::function<bool()>* predicate);
  std::size_t pending_calls() const;
  std::size_t running_routines() const { return live_routines_; }

  // Components register here when added to an object.
  void register_component(Component& component);
  void activate_component(Component& component);
  void deactivate_component(Component& component);

 private:
  struct ObjectSlot {
    std::unique_ptr<GameObject> object;
    std::uint32_t generation = 1;
  };
  enum class WaitKind : std::uint8_t { Call, GameTime, RealTime, Frame, Until, Destroy };
  struct Pending {
    WaitKind kind = WaitKind::Call;
    bool dead = false;
    std::uint64_t frame = 0;  // frame in which it was scheduled; nothing fires in that frame
    double due = 0.0;
    ObjRef owner;
    Component* component = nullptr;
    int operation = -1;
    std::function<void()> call;  // a call of the owner's own, instead of an operation by name
    RoutineId routine;
    const std::function<bool()>* predicate = nullptr;
  };
  struct RoutineSlot {
    co::coroutine_handle<Routine::promise_type> handle;
    Component* owner = nullptr;
    std::string name;
    std::uint32_t generation = 1;
    bool running = false;
    bool stop_requested = false;
  };

  [[noreturn]] static void missing_service(const char* type);
  void start_pending();
  void update_components();
  void run_scheduler();
  void run_stage(FrameStage stage);
  bool is_due(const Pending& p) const;
  void fire(const Pending& p);
  void resume_routine(RoutineId id);
  void free_routine(std::uint32_t index);
  void collect_destroyed(GameObject& object, std::vector<GameObject*>& out);
  void release_object(GameObject& object);
  void compact_lists();

  Clock clock_;
  std::vector<ObjectSlot> slots_;
  std::vector<std::uint32_t> free_slots_;
  std::vector<GameObject*> order_;
  std::size_t live_objects_ = 0;
  std::vector<Component*> components_;
  std::vector<Component*> updaters_;
  std::vector<Component*> pending_start_;
  std::vector<ObjRef> destroy_queue_;
  std::vector<ObjRef> destroy_batch_;
  std::vector<GameObject*> destroy_scratch_;

  std::vector<Pending> pending_;
  std::vector<RoutineSlot> routines_;
  std::vector<std::uint32_t> free_routines_;
  std::size_t live_routines_ = 0;

  std::vector<void*> services_;
  std::array<std::vector<std::function<void()>>, static_cast<std::size_t>(FrameStage::Count)> stages_;
};

inline GameObject* ObjRef::get() const {
  return world_ ? world_->resolve(index_, generation_) : nullptr;
}

}  // namespace platform
