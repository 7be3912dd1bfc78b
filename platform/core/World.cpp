// Object storage, component lifecycle, the scheduler and the frame loop.
#include "platform/core/World.h"

#include "platform/device/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace platform {

namespace detail {
// Runs the game's objects frame by frame and hands out the process-wide numbers under which
// services are stored. Objects and routines sit in reusable slots whose generation changes on
// release, so an old reference or id stops matching. Destruction is only queued by destroy() and
// carried out in flush_destroyed(), which lets the update and scheduler loops hold plain pointers
// meanwhile. Delayed calls, timed destructions and routine waits share one list, pending_, which
// run_scheduler() walks once a frame; entries are marked dead first and erased after the walk.
std::size_t next_service_index() {
  static std::atomic<std::size_t> next{0};
  return next++;
}
}  // namespace detail

World::World() {
  // A starting reserve, not a limit: both vectors still grow past 256 entries.
  constexpr std::size_t kInitialCapacity = 256;
  pending_.reserve(kInitialCapacity);
  slots_.reserve(kInitialCapacity);
}

World::~World() {
  clear();
  // Routines whose owners are already gone (none should be left) are freed here.
  for (std::uint32_t i = 0; i < routines_.size(); ++i)
    if (routines_[i].handle) free_routine(i);
}

// Only roots need queuing, since collect_destroyed() brings in their descendants. The loop walks a
// copy of the root list, and nothing is freed until the flush.
void World::clear() {
  for (GameObject* root : roots()) destroy(*root);
  flush_destroyed();
}

// Does not return, which is what lets service() dereference its pointer right after the check.
void World::missing_service(const char* type) {
  log::error("engine service {} is not available in this host", type);
  std::abort();
}

void World::add_stage(FrameStage stage, std::function<void()> step) {
  stages_[static_cast<std::size_t>(stage)].push_back(std::move(step));
}

// Steps run in the order add_stage() received them; a stage without steps does nothing.
void World::run_stage(FrameStage stage) {
  auto& steps = stages_[static_cast<std::size_t>(stage)];
  for (std::size_t i = 0; i < steps.size(); ++i) steps[i]();
}

void World::frame(double dt) {
  clock_.advance(dt);
  run_stage(FrameStage::Input);
  start_pending();
  update_components();
  run_scheduler();
  run_stage(FrameStage::Tweens);
  run_stage(FrameStage::Physics);
  // Objects destroyed earlier in the frame still exist during Tweens and Physics. Whatever the
  // later stages queue waits for the next frame's flush unless a step flushes by itself.
  flush_destroyed();
  run_stage(FrameStage::EndOfFrame);
  run_stage(FrameStage::Render);
}

// ---- objects ----

GameObject& World::create(std::string name, GameObject* parent) {
  std::uint32_t index;
  // The most recently freed slot is reused first. Its generation was already raised by
  // release_object(), so references to the former occupant do not resolve to the new object.
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  ObjectSlot& slot = slots_[index];
  slot.object = std::make_unique<GameObject>(*this, std::move(name), index, slot.generation);
  GameObject& object = *slot.object;
  order_.push_back(&object);
  ++live_objects_;
  if (parent) object.set_parent(parent, false);
  return object;
}

// Both numbers must match. If slot 5 held generation 1 and was released, it is now at 2, so a
// reference (5, 1) yields nullptr even when a new object lives there.
GameObject* World::resolve(std::uint32_t index, std::uint32_t generation) const {
  if (index >= slots_.size()) return nullptr;
  const ObjectSlot& slot = slots_[index];
  return slot.generation == generation ? slot.object.get() : nullptr;
}

void World::destroy(GameObject& object) {
  if (object.destroy_pending_) return;
  object.destroy_pending_ = true;
  destroy_queue_.push_back(object.ref());
}

// The entry carries no component, only the owner reference. When it fires it calls destroy(), and
// the flush of that same frame removes the object. If the object dies earlier, the scheduler drops
// the entry.
void World::destroy_after(GameObject& object, double seconds) {
  Pending p;
  p.kind = WaitKind::Destroy;
  p.frame = clock_.frame();
  p.due = clock_.game_time() + seconds;
  p.owner = object.ref();
  pending_.push_back(p);
}

// Children are added before their parent, so callbacks and release run from the leaves up. Marking
// each descendant as pending makes later destroy() calls on it return at once.
void World::collect_destroyed(GameObject& object, std::vector<GameObject*>& out) {
  for (GameObject* child : object.children_) collect_destroyed(*child, out);
  object.destroy_pending_ = true;
  out.push_back(&object);
}

void World::flush_destroyed() {
  // OnDestroy may destroy further objects, so work in batches until the queue stays empty.
  while (!destroy_queue_.empty()) {
    // Swapping leaves destroy_queue_ free to collect what OnDestroy queues while this batch is
    // processed, and lets both vectors keep their storage.
    destroy_batch_.swap(destroy_queue_);
    destroy_queue_.clear();
    destroy_scratch_.clear();
    for (ObjRef ref : destroy_batch_) {
      GameObject* object = ref.get();
      if (object && std::find(destroy_scratch_.begin(), destroy_scratch_.end(), object) == destroy_scratch_.end())
        collect_destroyed(*object, destroy_scratch_);
    }
    destroy_batch_.clear();
    // The callbacks for the whole batch run before any of its objects is released, so an OnDestroy
    // can still reach the others.
    for (GameObject* object : destroy_scratch_) {
      for (auto& c : object->components_) {
        // OnDisable goes only to components whose OnEnable has run. The flag is cleared first so
        // that a nested call cannot send it twice.
        if (c->enable_called_) {
          c->enable_called_ = false;
          c->OnDisable();
        }
        c->OnDestroy();
        c->destroyed_ = true;
        c->stop_all_routines();
      }
    }
    // Must come before the release below: the filter reads destroyed_ from the components, which
    // have to exist still.
    compact_lists();
    for (GameObject* object : destroy_scratch_) {
      if (object->parent_ && !object->parent_->destroy_pending_) {
        auto& siblings = object->parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), object), siblings.end());
      }
    }
    for (GameObject* object : destroy_scratch_) release_object(*object);
    destroy_scratch_.clear();
  }
}

void World::release_object(GameObject& object) {
  const std::uint32_t index = object.index_;
  ObjectSlot& slot = slots_[index];
  auto it = std::find(order_.begin(), order_.end(), &object);
  // A plain erase keeps the remaining objects in creation order, which the find functions and
  // roots() rely on.
  if (it != order_.end()) order_.erase(it);
  slot.object.reset();
  // Generation 0 is skipped because a default ObjRef carries it: 4294967295 wraps to 1, not 0.
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  free_slots_.push_back(index);
  --live_objects_;
}

void World::compact_lists() {
  auto gone = [](Component* c) { return c->destroyed_; };
  components_.erase(std::remove_if(components_.begin(), components_.end(), gone), components_.end());
  updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), gone), updaters_.end());
  pending_start_.erase(std::remove_if(pending_start_.begin(), pending_start_.end(), gone), pending_start_.end());
}

GameObject* World::find_with_tag(std::string_view tag) const {
  for (GameObject* o : order_)
    if (o->active_in_hierarchy() && o->tag() == tag) return o;
  return nullptr;
}

void World::find_all_with_tag(std::string_view tag, std::vector<GameObject*>& out) const {
  for (GameObject* o : order_)
    if (o->active_in_hierarchy() && o->tag() == tag) out.push_back(o);
}

GameObject* World::find(std::string_view name) const {
  for (GameObject* o : order_)
    if (o->active_in_hierarchy() && o->name() == name) return o;
  return nullptr;
}

std::vector<GameObject*> World::roots() const {
  std::vector<GameObject*> out;
  roots(out);
  return out;
}

void World::roots(std::vector<GameObject*>& out) const {
  out.clear();
  for (GameObject* o : order_)
    if (!o->parent()) out.push_back(o);
}

bool World::offer(GameObject& object, std::string_view name, const MessageArg& arg) {
  bool received = false;
  const std::size_t count = object.components_.size();
  // The count is fixed up front, so components added by a handler do not get this message; the
  // second test covers a list that shrinks. receive() stands on the left of the || so that it runs
  // even after an earlier component has answered.
  for (std::size_t i = 0; i < count && i < object.components_.size(); ++i)
    received = object.components_[i]->receive(name, arg) || received;
  return received;
}

bool World::send(GameObject& object, std::string_view name, const MessageArg& arg) {
  if (offer(object, name, arg)) return true;
  log::error("message \"{}\" to \"{}\": nothing there answers it; ignored", name, object.name());
  return false;
}

bool World::send(ObjRef ref, std::string_view name, const MessageArg& arg) {
  GameObject* object = ref.get();
  if (!object) {
    log::error("message \"{}\" sent to an object that no longer exists; ignored", name);
    return false;
  }
  return send(*object, name, arg);
}

// ---- components ----

void World::register_component(Component& component) {
  components_.push_back(&component);
  if (component.has_update_) updaters_.push_back(&component);
  pending_start_.push_back(&component);
  if (component.object_->active_in_hierarchy()) activate_component(component);
}

// Each flag is set before its callback, so a nested activation does not repeat it. The enable test
// follows Awake on purpose: a component that turns itself off there gets no OnEnable.
void World::activate_component(Component& component) {
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
  }
  if (component.enabled_ && !component.enable_called_ && !component.destroyed_) {
    component.enable_called_ = true;
    component.OnEnable();
  }
}

void World::deactivate_component(Component& component) {
  if (component.enable_called_) {
    component.enable_called_ = false;
    component.OnDisable();
  }
  // Routines stop when their object is deactivated, as in the engines players know.
  component.stop_all_routines();
}

void World::start_pending() {
  // Only entries present now are handled. Inactive ones are packed to the front, then new arrivals
  // are moved up behind them. With A, B, C listed, B inactive and A's Start() adding D, kept is 1
  // and added is 1, leaving B, D.
  const std::size_t count = pending_start_.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = pending_start_[i];
    if (c->destroyed_ || c->started_) continue;
    if (c->is_active_and_enabled()) {
      c->started_ = true;
      c->Start();
    } else {
      pending_start_[kept++] = c;
    }
  }
  // Components created by a Start() sit behind `count`; they start in the next frame.
  const std::size_t added = pending_start_.size() - count;
  std::move(pending_start_.begin() + static_cast<std::ptrdiff_t>(count), pending_start_.end(),
            pending_start_.begin() + static_cast<std::ptrdiff_t>(kept));
  pending_start_.resize(kept + added);
}

void World::update_components() {
  // Components added during an Update() lie beyond this count and are not visited in this pass.
  // They could not run anyway until start_pending() has started them.
  const std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updaters_[i];
    if (c->started_ && c->is_active_and_enabled()) c->Update();
  }
}

// ---- scheduler ----

void World::schedule_call(Component& owner, int operation, double seconds) {
  Pending p;
  p.kind = WaitKind::Call;
  p.frame = clock_.frame();
  // Due in game time, so a time scale of 0 holds the call back. Even with 0 seconds it waits for a
  // later frame, because is_due() rejects the frame stored here.
  p.due = clock_.game_time() + seconds;
  p.owner = owner.object_ref();
  p.component = &owner;
  p.operation = operation;
  pending_.push_back(p);
}

void World::schedule_call(Component& owner, std::function<void()> call, double seconds) {
  Pending p;
  p.kind = WaitKind::Call;
  p.frame = clock_.frame();
  p.due = clock_.game_time() + seconds;
  p.owner = owner.object_ref();
  p.component = &owner;
  // The operation stays at -1, so a call of this kind is matched by cancel_calls() and has_calls()
  // only when they are asked for all operations.
  p.call = std::move(call);
  pending_.push_back(std::move(p));
}

// Entries are marked, not erased, because a call fired by run_scheduler() may cancel others while
// that loop is indexing the list. A negative operation matches every call of the owner.
void World::cancel_calls(const Component& owner, int operation) {
  for (Pending& p : pending_)
    if (p.kind == WaitKind::Call && p.component == &owner && (operation < 0 || p.operation == operation)) p.dead = true;
}

bool World::has_calls(const Component& owner, int operation) const {
  return std::any_of(pending_.begin(), pending_.end(), [&](const Pending& p) {
    return !p.dead && p.kind == WaitKind::Call && p.component == &owner && p.owner.alive() &&
           (operation < 0 || p.operation == operation);
  });
}

std::size_t World::pending_calls() const {
  return static_cast<std::size_t>(std::count_if(pending_.begin(), pending_.end(), [](const Pending& p) {
    return !p.dead && p.kind == WaitKind::Call && p.owner.alive();
  }));
}

bool World::is_due(const Pending& p) const {
  // Comes before the kind is looked at, so a predicate is not evaluated in the frame that
  // scheduled it, and a routine waiting for the next frame cannot resume twice in one frame.
  if (p.frame >= clock_.frame()) return false;
  switch (p.kind) {
    case WaitKind::Call:
    case WaitKind::GameTime:
    case WaitKind::Destroy:
      return clock_.game_time() + kTimeEpsilon >= p.due;
    case WaitKind::RealTime:
      return clock_.real_time() + kTimeEpsilon >= p.due;
    case WaitKind::Frame:
      return true;
    case WaitKind::Until:
      return (*p.predicate)();
  }
  return false;
}

// Expects an entry whose owner was just found alive, since the Call case dereferences the
// component. The three timed or conditional routine waits and the frame wait all end in
// resume_routine().
void World::fire(const Pending& p) {
  switch (p.kind) {
    case WaitKind::Call:
      if (p.component->destroyed_) break;
      if (p.call)
        p.call();
      else
        p.component->call_operation(p.operation, {});
      break;
    case WaitKind::Destroy:
      if (GameObject* o = p.owner.get()) destroy(*o);
      break;
    default:
      resume_routine(p.routine);
      break;
  }
}

void World::run_scheduler() {
  // Entries appended by fired calls lie beyond this count and wait for a later frame.
  const std::size_t count = pending_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (pending_[i].dead) continue;
    if (!pending_[i].owner.alive()) {
      pending_[i].dead = true;
      continue;
    }
    if (!is_due(pending_[i])) continue;
    pending_[i].dead = true;
    // Moved into a local because firing may append to pending_ and reallocate it, which would
    // leave a reference into the vector dangling. The dead mark is set before that, so the entry
    // cannot fire again.
    const Pending p = std::move(pending_[i]);
    fire(p);
  }
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), [](const Pending& p) { return p.dead; }),
                 pending_.end());
}

// ---- routines ----

RoutineId World::start_routine(Component& owner, Routine routine, std::string_view name) {
  auto handle = routine.release();
  if (!handle) return {};
  // release() made this function responsible for the coroutine, so a refused one has to be
  // destroyed here. None of its body has run yet.
  if (owner.destroyed_ || !owner.object_->active_in_hierarchy()) {
    log::error("routine \"{}\" not started: object \"{}\" is inactive or destroyed", name, owner.object_->name());
    handle.destroy();
    return {};
  }
  std::uint32_t index;
  if (!free_routines_.empty()) {
    index = free_routines_.back();
    free_routines_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(routines_.size());
    routines_.emplace_back();
  }
  RoutineSlot& slot = routines_[index];
  slot.handle = handle;
  slot.owner = &owner;
  slot.name.assign(name);
  slot.running = false;
  slot.stop_requested = false;
  const RoutineId id{index, slot.generation};
  // The coroutine is still at its initial suspend. Its awaiters read world and id from the
  // promise, so both must be set before the first resume.
  handle.promise().world = this;
  handle.promise().id = id;
  owner.routines_.push_back(id);
  ++live_routines_;
  // Runs the body at once up to its first wait. A routine that finishes without waiting is freed
  // here, and the id returned is already stale.
  resume_routine(id);
  return id;
}

// A routine with a requested stop counts as ended, even though its frame exists until it next
// suspends.
bool World::routine_alive(RoutineId id) const {
  return id.valid() && id.index < routines_.size() && routines_[id.index].generation == id.generation &&
         routines_[id.index].handle && !routines_[id.index].stop_requested;
}

const std::string* World::routine_name(RoutineId id) const {
  return routine_alive(id) ? &routines_[id.index].name : nullptr;
}

void World::resume_routine(RoutineId id) {
  if (!routine_alive(id)) return;
  RoutineSlot& slot = routines_[id.index];
  auto handle = slot.handle;
  slot.running = true;
  handle.resume();
  // The slot table may have grown while the routine ran; look the slot up again.
  RoutineSlot& after = routines_[id.index];
  after.running = false;
  // A stop requested from inside the routine takes effect here, at its next wait or its end. Any
  // wait it queued on the way is marked dead by free_routine().
  if (handle.done() || after.stop_requested) free_routine(id.index);
}

void World::stop_routine(RoutineId id) {
  if (!routine_alive(id)) return;
  RoutineSlot& slot = routines_[id.index];
  // A running coroutine must not be destroyed, so it is only flagged and resume_routine() frees it
  // once it has suspended.
  if (slot.running) {
    slot.stop_requested = true;
    return;
  }
  free_routine(id.index);
}

void World::free_routine(std::uint32_t index) {
  RoutineSlot& slot = routines_[index];
  const RoutineId id{index, slot.generation};
  // Waits are cancelled before the coroutine goes, because an Until entry points at a predicate
  // inside it. Entries for plain calls hold generation 0, which no slot uses, so they do not
  // match.
  for (Pending& p : pending_)
    if (p.routine == id) p.dead = true;
  if (slot.owner) {
    auto& owned = slot.owner->routines_;
    owned.erase(std::remove(owned.begin(), owned.end(), id), owned.end());
  }
  // The slot is emptied, renumbered and put on the free list before the coroutine is destroyed.
  // Destructors of its locals may call back into the world and then find the tables consistent.
  auto handle = slot.handle;
  slot.handle = {};
  slot.owner = nullptr;
  slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
  slot.stop_requested = false;
  free_routines_.push_back(index);
  --live_routines_;
  if (handle) handle.destroy();
}

void World::wait_routine(RoutineId id, double seconds, bool real) {
  Pending p;
  p.kind = real ? WaitKind::RealTime : WaitKind::GameTime;
  p.frame = clock_.frame();
  // The deadline must use the clock that is_due() compares for this kind: at game time 10, waiting
  // 2.5 game seconds gives 12.5.
  p.due = (real ? clock_.real_time() : clock_.game_time()) + seconds;
  p.routine = id;
  p.owner = routines_[id.index].owner->object_ref();
  pending_.push_back(p);
}

// No deadline is needed: the frame number alone makes is_due() hold the routine until a later
// frame.
void World::wait_routine_frame(RoutineId id) {
  Pending p;
  p.kind = WaitKind::Frame;
  p.frame = clock_.frame();
  p.routine = id;
  p.owner = routines_[id.index].owner->object_ref();
  pending_.push_back(p);
}

void World::wait_routine_until(RoutineId id, const std::function<bool()>* predicate) {
  Pending p;
  p.kind = WaitKind::Until;
  p.frame = clock_.frame();
  p.routine = id;
  // Only the address is stored; the function itself stays in the awaiter of the suspended
  // coroutine.
  p.predicate = predicate;
  p.owner = routines_[id.index].owner->object_ref();
  pending_.push_back(p);
}

}  // namespace platform
