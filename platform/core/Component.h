// Base class of every behaviour on a scene object: lifecycle calls, operations by name,
// delayed calls and routines.
#pragma once

#include "platform/core/Message.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace platform {

class GameObject;
class World;
class Clock;
class Collider;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject& object() const { return *object_; }
  World& world() const;
  const Clock& clock() const;

  // A disabled component gets no Start or Update and no trigger calls; its routines run on.
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy.
  bool is_active_and_enabled() const;

  template <class T>
  Ref<T> ref_as(T* self) const {
    return Ref<T>(object_ref(), self);
  }
  ObjRef object_ref() const;

  // Operations by name. Returns true when this component publishes `name`.
  bool receive(std::string_view name, const MessageArg& arg = {});
  bool publishes(std::string_view name) const;

  // Calls the published operation `name` after `seconds` of game time.
  void invoke(std::string_view name, double seconds);
  // Calls `call` after `seconds` of game time, as a delayed call of this component (cancelled with
  // its others, gone with its object).
  void invoke(std::function<void()> call, double seconds);
  void cancel_invoke();
  void cancel_invoke(std::string_view name);
  bool is_invoking(std::string_view name) const;
  bool is_invoking() const;

  // Starts `routine` at once; it runs until its first wait. A name lets stop_routine(name) find it.
  RoutineId start_routine(Routine routine, std::string_view name = {});
  void stop_routine(RoutineId id);
  void stop_routine(std::string_view name);
  void stop_all_routines();
  bool is_running(RoutineId id) const;

  // Lifecycle, called by the world.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

 protected:
  // Publishes an operation that messages and delayed calls reach by name. `op` takes no
  // argument, or one of the message argument types (float, bool, Vec3, Vec2, std::string).
  template <class F>
  void publish(std::string name, F op);

 private:
  friend class World;
  friend class GameObject;

  struct Operation {
    std::string name;
    std::function<void(const MessageArg&)> call;
  };
  template <class Arg, class F>
  static std::function<void(const MessageArg&)> typed(std::string name, F op);
  static void report_wrong_argument(const std::string& name, const MessageArg& arg);
  int operation_index(std::string_view name) const;
  void call_operation(int index, const MessageArg& arg);

  GameObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;
  bool has_update_ = false;
  bool destroyed_ = false;
  // A deque keeps each operation in place while an operation running publishes more.
  std::deque<Operation> operations_;
  std::vector<RoutineId> routines_;
};

template <class Arg, class F>
std::function<void(const MessageArg&)> Component::typed(std::string name, F op) {
  return [name = std::move(name), op = std::move(op)](const MessageArg& arg) {
    if (const Arg* value = std::get_if<Arg>(&arg)) {
      op(*value);
    } else {
      report_wrong_argument(name, arg);
    }
  };
}

namespace detail {
template <class T>
struct OperationTraits : OperationTraits<decltype(&T::operator())> {};
template <class C, class R, class... A>
struct OperationTraits<R (C::*)(A...) const> {
  static constexpr std::size_t arity = sizeof...(A);
  using First = std::decay_t<std::tuple_element_t<0, std::tuple<A..., void>>>;
};
template <class C, class R, class... A>
struct OperationTraits<R (C::*)(A...)> : OperationTraits<R (C::*)(A...) const> {};
}  // namespace detail

template <class F>
void Component::publish(std::string name, F op) {
  using Traits = detail::OperationTraits<F>;
  std::function<void(const MessageArg&)> call;
  if constexpr (Traits::arity == 0) {
    call = [op = std::move(op)](const MessageArg&) { op(); };
  } else {
    static_assert(Traits::arity == 1, "an operation takes at most one argument");
    using Arg = typename Traits::First;
    static_assert(std::is_same_v<Arg, float> || std::is_same_v<Arg, bool> || std::is_same_v<Arg, Vec3> ||
                      std::is_same_v<Arg, Vec2> || std::is_same_v<Arg, std::string>,
                  "operation argument must be float, bool, Vec3, Vec2 or std::string");
    call = typed<Arg>(name, std::move(op));
  }
  operations_.push_back({std::move(name), std::move(call)});
}

}  // namespace platform
