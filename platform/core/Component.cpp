// Component operations by name, delayed calls and routines.
#include "platform/core/Component.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

namespace platform {

// Looks up published operations by name and hands a component's delayed calls and routines to the
// world its object belongs to. A name is turned into an index into operations_, and since publish
// only appends, an index held by a delayed call keeps meaning the same operation. The world is
// reached through object_, which is null until GameObject::attach sets it, so a constructor cannot
// use these methods.
World& Component::world() const {
  return object_->world();
}

const Clock& Component::clock() const {
  return object_->world().clock();
}

ObjRef Component::object_ref() const {
  return object_->ref();
}

bool Component::is_active_and_enabled() const {
  return enabled_ && !destroyed_ && object_->active_in_hierarchy();
}

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The new flag is kept either way, but no lifecycle call is made while the object is inactive or
  // the component destroyed.
  if (!object_->active_in_hierarchy() || destroyed_) return;
  if (enabled) {
    world().activate_component(*this);
  } else if (enable_called_) {
    // OnDisable runs only when enable_called_ was set; clearing it first means code reached from
    // the handler already finds it false.
    enable_called_ = false;
    OnDisable();
  }
}

int Component::operation_index(std::string_view name) const {
  // The first match wins, so a second operation published under the same name is not reached by
  // name.
  for (std::size_t i = 0; i < operations_.size(); ++i)
    if (operations_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Component::call_operation(int index, const MessageArg& arg) {
  // There is no range check: the index must come from operation_index and not be -1.
  operations_[static_cast<std::size_t>(index)].call(arg);
}

bool Component::publishes(std::string_view name) const {
  return operation_index(name) >= 0;
}

bool Component::receive(std::string_view name, const MessageArg& arg) {
  const int index = operation_index(name);
  if (index < 0) return false;
  call_operation(index, arg);
  // True means the name was found, even if the operation refused the argument's type and only
  // logged it.
  return true;
}

void Component::report_wrong_argument(const std::string& name, const MessageArg& arg) {
  log::error("operation \"{}\" received {} it does not take; ignored", name, message_arg_type_name(arg));
}

void Component::invoke(std::string_view name, double seconds) {
  // The name is resolved now, not when the time comes, so the operation must be published before
  // this call.
  const int index = operation_index(name);
  if (index < 0) {
    log::error("object \"{}\" has no operation \"{}\" to call later; ignored", object_->name(), name);
    return;
  }
  world().schedule_call(*this, index, seconds);
}

void Component::invoke(std::function<void()> call, double seconds) {
  world().schedule_call(*this, std::move(call), seconds);
}

void Component::cancel_invoke() {
  world().cancel_calls(*this);
}

void Component::cancel_invoke(std::string_view name) {
  const int index = operation_index(name);
  if (index >= 0) world().cancel_calls(*this, index);
}

bool Component::is_invoking(std::string_view name) const {
  const int index = operation_index(name);
  return index >= 0 && world().has_calls(*this, index);
}

bool Component::is_invoking() const {
  return world().has_calls(*this);
}

RoutineId Component::start_routine(Routine routine, std::string_view name) {
  return world().start_routine(*this, std::move(routine), name);
}

void Component::stop_routine(RoutineId id) {
  world().stop_routine(id);
}

void Component::stop_routine(std::string_view name) {
  // Loops over a copy, so the walk stays valid if stopping a routine changes routines_.
  const std::vector<RoutineId> ids = routines_;
  for (RoutineId id : ids) {
    const std::string* routine = world().routine_name(id);
    if (routine && *routine == name) world().stop_routine(id);
  }
}

void Component::stop_all_routines() {
  const std::vector<RoutineId> ids = routines_;
  for (RoutineId id : ids) world().stop_routine(id);
}

bool Component::is_running(RoutineId id) const {
  return world().routine_alive(id);
}

}  // namespace platform
