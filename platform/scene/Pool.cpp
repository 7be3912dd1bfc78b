// Pooled spawning: lookup of pools and templates, reuse of despawned instances and their reset.
#include "platform/scene/Pool.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"
#include "platform/scene/Templates.h"

#include <algorithm>

namespace platform {

namespace {

// The instance's objects, root first then depth first, so handlers run on a fixed list.
void collect_tree(GameObject& object, std::vector<ObjRef>& out) {
  out.push_back(object.ref());
  for (GameObject* child : object.children()) collect_tree(*child, out);
}

}  // namespace

// Each pool and template pair is a Kind with a list of idle instances, and instances_ records
// every object made here. Spawning takes from the idle list before building anew; despawning puts
// the object back on it.
Pool::Pool(World& world, Templates& templates) : world_(world), templates_(templates) {
  world_.provide<Pool>(this);
}

Pool::~Pool() {
  if (world_.find_service<Pool>() == this) world_.provide<Pool>(nullptr);
}

void Pool::add_pool(const std::string& pool, const std::vector<std::string>& template_names) {
  for (const std::string& name : template_names) add(pool, name);
}

void Pool::add(const std::string& pool, const std::string& template_name) {
  if (pool.empty() || template_name.empty()) {
    log::error("pool \"{}\" / template \"{}\": empty name; not added", pool, template_name);
    return;
  }
  // Creates the pool on its first template, so a pool declared with an empty list stays unknown to
  // spawn.
  auto& templates = index_[pool];
  if (templates.count(template_name) != 0) {
    log::error("pool \"{}\" holds template \"{}\" already; kept once", pool, template_name);
    return;
  }
  // The index is read before the push, so the first template gets 0, the next 1. Kinds are never
  // removed, which keeps the indices held here and in Instance valid.
  templates.emplace(template_name, kinds_.size());
  kinds_.push_back({pool, template_name, {}});
}

Pool::Kind* Pool::find_kind(std::string_view pool, std::string_view template_name, std::size_t* index) {
  const auto p = index_.find(pool);
  if (p == index_.end()) return nullptr;
  const auto t = p->second.find(template_name);
  if (t == p->second.end()) return nullptr;
  if (index) *index = t->second;
  return &kinds_[t->second];
}

bool Pool::has(std::string_view pool, std::string_view template_name) const {
  const auto p = index_.find(pool);
  return p != index_.end() && p->second.find(template_name) != p->second.end();
}

Pool::Instance* Pool::find_instance(const GameObject& object) {
  const ObjRef ref = object.ref();
  const auto it = instances_.find(ref.index());
  // Slots are reused after an object is destroyed, so the full ref must match too; otherwise a new
  // object in an old slot would pass for the pooled one.
  return it != instances_.end() && it->second.ref == ref ? &it->second : nullptr;
}

const Pool::Instance* Pool::find_instance(const GameObject& object) const {
  const ObjRef ref = object.ref();
  const auto it = instances_.find(ref.index());
  return it != instances_.end() && it->second.ref == ref ? &it->second : nullptr;
}

bool Pool::is_spawned(const GameObject& object) const {
  const Instance* instance = find_instance(object);
  return instance && !instance->idle;
}

std::size_t Pool::idle_count(std::string_view pool, std::string_view template_name) const {
  const auto p = index_.find(pool);
  if (p == index_.end()) return 0;
  const auto t = p->second.find(template_name);
  if (t == p->second.end()) return 0;
  const auto& idle = kinds_[t->second].idle;
  // Destroyed instances can stay in the list until spawn or forget_destroyed drops them, so the
  // list's size alone could be too high.
  return static_cast<std::size_t>(std::count_if(idle.begin(), idle.end(), [](ObjRef r) { return r.alive(); }));
}

GameObject* Pool::take_idle(Kind& kind) {
  while (!kind.idle.empty()) {
    // The instance put away last is reused first.
    const ObjRef ref = kind.idle.back();
    kind.idle.pop_back();
    GameObject* object = ref.get();
    // Entries that are dead or about to die are dropped here for good, and the search goes on with
    // the next.
    if (!object || object->destroy_pending()) continue;
    Instance* instance = find_instance(*object);
    if (!instance || !instance->idle) continue;
    // From here the object counts as spawned. Name, tag, layer and scale go back to what they were
    // when it was built, since its last user may have changed them; position, rotation and parent
    // are left to spawn.
    instance->idle = false;
    object->set_name(kind.name);
    object->set_tag(instance->tag);
    object->set_layer(instance->layer);
    object->set_local_scale(instance->scale);
    return object;
  }
  return nullptr;
}

GameObject* Pool::make_instance(const Kind& kind, std::size_t kind_index) {
  GameObject* object = templates_.instantiate(kind.name);
  if (!object) return nullptr;
  object->set_name(kind.name);
  // A stale record left in the same slot is overwritten here. Tag, layer and scale are captured
  // before any caller can touch the object.
  Instance& instance = instances_[object->ref().index()];
  instance = Instance{object->ref(), kind_index, false, object->tag(), object->layer(), object->local_scale()};
  return object;
}

GameObject* Pool::spawn(std::string_view pool, std::string_view template_name, const Vec3& position,
                        const Quat& rotation, GameObject* parent) {
  std::size_t kind_index = 0;
  Kind* kind = find_kind(pool, template_name, &kind_index);
  if (!kind) {
    if (index_.find(pool) == index_.end()) {
      log::error("spawn of \"{}\" from pool \"{}\": there is no such pool; nothing spawned", template_name, pool);
    } else {
      log::error("spawn of \"{}\" from pool \"{}\": the pool has no such template; nothing spawned", template_name,
                 pool);
    }
    return nullptr;
  }
  // The template is looked up only when nothing idle is left, so reuse does not depend on it being
  // registered still.
  GameObject* object = take_idle(*kind);
  if (!object) {
    if (!templates_.has(template_name)) {
      log::error("spawn of \"{}\" from pool \"{}\": the template is not registered; nothing spawned", template_name,
                 pool);
      return nullptr;
    }
    object = make_instance(*kind, kind_index);
    if (!object) return nullptr;
  }
  // The parent goes first because position and rotation are world values and must hold under the
  // new parent. Activation follows, so handlers that run on it find the object in place, and
  // OnSpawned comes last, on an active object.
  object->set_parent(parent, false);
  object->set_position(position);
  object->set_rotation(rotation);
  object->set_active(true);
  send_to_tree(*object, kOnSpawned);
  return object;
}

void Pool::despawn(GameObject& object) {
  if (!find_instance(object)) {
    log::error("despawn of \"{}\": the object did not come from a pool; destroyed it instead", object.name());
    world_.destroy(object);
    return;
  }
  if (find_instance(object)->idle) {
    log::error("despawn of \"{}\": the object is despawned already; ignored", object.name());
    return;
  }
  if (object.destroy_pending()) {
    log::error("despawn of \"{}\": the object is being destroyed; not kept for reuse", object.name());
    return;
  }
  // Sent before anything is put away, so handlers still see the object active and under its
  // parent.
  send_to_tree(object, kOnDespawned);
  // A handler may have destroyed or despawned the object (or grown the tables): look it up again.
  Instance* instance = find_instance(object);
  if (!instance || instance->idle || object.destroy_pending()) return;
  // Refs rather than pointers are gathered, and each is resolved just before use. Delayed calls
  // are cancelled on children as well as the root, or they could fire on an instance waiting for
  // reuse.
  std::vector<ObjRef> tree;
  collect_tree(object, tree);
  for (ObjRef ref : tree)
    if (GameObject* o = ref.get())
      for (const auto& component : o->components()) component->cancel_invoke();
  // Marked idle before the OnDisable handlers run, so they can neither despawn it again nor get
  // it back from spawn; it joins the idle list once it is fully put away.
  instance->idle = true;
  // Copied out because the handlers run by set_active may change the instance table; the record is
  // not touched after this.
  const std::size_t kind = instance->kind;
  object.set_active(false);
  object.set_parent(nullptr, false);
  // Idle instances belong to the current scene whatever their parent was, and go with it.
  object.set_outlives_scene(false);
  // An OnDisable handler may have destroyed the object, in which case it must not be offered for
  // reuse.
  if (!object.destroy_pending()) kinds_[kind].idle.push_back(object.ref());
}

void Pool::send_to_tree(GameObject& root, std::string_view message) {
  // A lone object needs no list, which spares an allocation in the commonest small case.
  if (root.children().empty()) {
    world_.offer(root, message);
    return;
  }
  std::vector<ObjRef> tree;
  // The list is fixed before the first message: objects destroyed by a handler are skipped, and
  // children added by one do not get this message.
  collect_tree(root, tree);
  for (ObjRef ref : tree)
    if (GameObject* object = ref.get()) world_.offer(*object, message);
}

void Pool::forget_destroyed() {
  // Records go first, then the matching refs in the idle lists. Living instances keep their
  // records, including spawned ones that outlived the scene.
  for (auto it = instances_.begin(); it != instances_.end();) {
    it = it->second.ref.alive() ? std::next(it) : instances_.erase(it);
  }
  for (Kind& kind : kinds_)
    kind.idle.erase(std::remove_if(kind.idle.begin(), kind.idle.end(), [](ObjRef r) { return !r.alive(); }),
                    kind.idle.end());
}

}  // namespace platform
