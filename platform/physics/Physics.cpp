// Ray casts over the flat array of cached collider boxes, and the trigger step.
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform {

namespace {

// A direction shorter than this cannot be made unit length.
constexpr float kMinDirectionLength = 1e-6f;

bool finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Bitwise equality of two vectors: cheaper than three float compares, and a changed sign of zero
// or a NaN only costs one recompute of a box.
inline bool same_bits(const Vec3& a, const Vec3& b) {
  static_assert(sizeof(Vec3) == sizeof(std::uint64_t) + sizeof(std::uint32_t));
  std::uint64_t a_xy;
  std::uint64_t b_xy;
  std::uint32_t a_z;
  std::uint32_t b_z;
  std::memcpy(&a_xy, &a.x, sizeof a_xy);
  std::memcpy(&b_xy, &b.x, sizeof b_xy);
  std::memcpy(&a_z, &a.z, sizeof a_z);
  std::memcpy(&b_z, &b.z, sizeof b_z);
  return ((a_xy ^ b_xy) | (a_z ^ b_z)) == 0;
}

bool nearer(const RaycastHit& a, const RaycastHit& b) {
  if (a.distance != b.distance) return a.distance < b.distance;
  return a.collider->creation_order() < b.collider->creation_order();
}

}  // namespace

Physics::Physics(World& world) : world_(world), stage_target_(std::make_shared<Physics*>(this)) {
  if (world.find_service<Physics>())
    log::warning("a second physics service joins the world; colliders made from now on use the new one");
  world.provide<Physics>(this);
  events_.reserve(kReservedEvents);
  exits_.reserve(kReservedEvents);
  triggers_.reserve(kReservedEntries);
  solids_.reserve(kReservedEntries);
  world.add_stage(FrameStage::Physics, [target = stage_target_] {
    if (*target) (*target)->step();
  });
  adopt_existing();
}

Physics::~Physics() {
  for (Entry& entry : entries_) entry.collider->physics_ = nullptr;
  if (world_.find_service<Physics>() == this) world_.provide<Physics>(nullptr);
  *stage_target_ = nullptr;
}

// ---- colliders ----

void Physics::adopt_existing() {
  std::vector<BoxCollider*> found;
  for (GameObject* root : world_.roots()) root->get_components_in_children(found, true);
  for (BoxCollider* collider : found) add(*collider);
}

void Physics::add(BoxCollider& collider) {
  // Joined already, here or with another service of this world: it stays where it is, so that
  // exactly one service holds it and removes it when it goes.
  if (collider.physics_) return;
  collider.physics_ = this;
  collider.creation_order_ = next_order_++;
  Entry entry;
  entry.collider = &collider;
  entry.object = &collider.object();
  entries_.push_back(entry);
}

void Physics::remove(BoxCollider& collider) {
  // No walk of the entries ever calls out to game code, so erasing here cannot disturb one.
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.collider == &collider; });
  if (it != entries_.end()) entries_.erase(it);
  collider.physics_ = nullptr;

  // The collider is about to vanish: close its contacts now, while both sides still exist. Only the
  // side that stays hears of it; the step drops the closed contacts later. The game code called
  // here cannot run a step, so the list keeps its shape during this walk.
  ++calling_out_;
  for (std::size_t i = 0; i < contacts_.size(); ++i) {
    Contact& contact = contacts_[i];
    if (contact.gone) continue;
    const bool is_trigger = contact.trigger_order == collider.creation_order_;
    const bool is_other = contact.other_order == collider.creation_order_;
    if (!is_trigger && !is_other) continue;
    contact.gone = true;
    const Ref<Collider> survivor = is_trigger ? contact.other : contact.trigger;
    Collider* stays = survivor.get();
    if (stays && !stays->object().destroy_pending()) notify(stays->object(), EventKind::Exit, collider);
  }
  --calling_out_;
}

inline void Physics::refresh(Entry& entry) {
  const BoxCollider& collider = *entry.collider;
  const std::uint64_t version = entry.object->transform_version();
  if ((version == entry.version) & same_bits(collider.center, entry.center) & same_bits(collider.size, entry.size))
    return;
  const Aabb box = box_in_world(*entry.object, collider.center, collider.size);
  entry.lo[0] = box.min.x;
  entry.lo[1] = box.min.y;
  entry.lo[2] = box.min.z;
  entry.hi[0] = box.max.x;
  entry.hi[1] = box.max.y;
  entry.hi[2] = box.max.z;
  entry.version = version;
  entry.center = collider.center;
  entry.size = collider.size;
}

// ---- ray casts ----

template <bool kAlongAxis, class OnHit>
void Physics::scan(const Ray& ray, LayerMask mask, float limit, OnHit&& on_hit) {
  const float origin[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  for (Entry& entry : entries_) {
    // The layer and the active flag first: they sit together on the object. The collider's own
    // flags are read only for the few boxes the ray meets.
    const GameObject& object = *entry.object;
    if ((((mask >> object.layer()) & 1u) == 0) | !object.active_in_hierarchy()) continue;
    refresh(entry);
    const float distance = kAlongAxis ? axis_entry_distance(entry.lo, entry.hi, ray, origin)
                                      : slab_entry_distance(entry.lo, entry.hi, ray);
    if (!((distance >= 0.0f) & (distance <= limit))) continue;
    if (entry.collider->is_trigger | !entry.collider->enabled()) continue;
    on_hit(entry, distance);
  }
}

template <class OnHit>
void Physics::scan(const Ray& ray, LayerMask mask, float limit, OnHit&& on_hit) {
  if (ray.axis >= 0) {
    scan<true>(ray, mask, limit, on_hit);
  } else {
    scan<false>(ray, mask, limit, on_hit);
  }
}

bool Physics::check_query(const Vec3& origin, const Vec3& direction, float max_distance, Vec3& unit) const {
  const float length = finite(direction) ? glm::length(direction) : 0.0f;
  if (!finite(origin) || length < kMinDirectionLength || std::isnan(max_distance) || max_distance < 0.0f) {
    log::error("ray cast from ({}, {}, {}) along ({}, {}, {}) for {} is not a usable ray; no hit reported", origin.x,
               origin.y, origin.z, direction.x, direction.y, direction.z, max_distance);
    return false;
  }
  unit = direction / length;
  return true;
}

std::optional<RaycastHit> Physics::raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                           LayerMask mask) {
  Vec3 unit;
  if (!check_query(origin, direction, max_distance, unit)) return std::nullopt;
  Entry* best = nullptr;
  float best_distance = std::numeric_limits<float>::infinity();
  scan(Ray(origin, unit), mask, max_distance + kRayLengthTolerance, [&](Entry& entry, float distance) {
    // Strictly nearer only: of equal distances the collider made first (met first) stays.
    if (distance < best_distance) {
      best_distance = distance;
      best = &entry;
    }
  });
  if (!best) return std::nullopt;
  return RaycastHit{best->collider, best->object, best_distance, origin + unit * best_distance};
}

void Physics::raycast_all(const Vec3& origin, const Vec3& direction, float max_distance, LayerMask mask,
                          std::vector<RaycastHit>& out) {
  out.clear();
  Vec3 unit;
  if (!check_query(origin, direction, max_distance, unit)) return;
  scan(Ray(origin, unit), mask, max_distance + kRayLengthTolerance, [&](Entry& entry, float distance) {
    out.push_back({entry.collider, entry.object, distance, origin + unit * distance});
  });
  // std::sort needs no buffer (std::stable_sort would allocate one); creation order breaks ties.
  std::sort(out.begin(), out.end(), nearer);
}

std::vector<RaycastHit> Physics::raycast_all(const Vec3& origin, const Vec3& direction, float max_distance,
                                             LayerMask mask) {
  std::vector<RaycastHit> hits;
  raycast_all(origin, direction, max_distance, mask, hits);
  return hits;
}

// ---- triggers ----

std::size_t Physics::contact_count() const {
  return static_cast<std::size_t>(
      std::count_if(contacts_.begin(), contacts_.end(), [](const Contact& c) { return !c.gone; }));
}

void Physics::step() {
  if (calling_out_ > 0) {
    log::error("physics step asked for from inside a trigger call; the running step goes on alone");
    return;
  }
  ++calling_out_;
  collect_contacts();
  diff_contacts();
  // From here on contacts_ holds this step's set; game code called below may destroy colliders,
  // which closes their contacts there, or start new ones, which wait for the next step.
  const std::size_t count = events_.size();
  for (std::size_t i = 0; i < count; ++i) deliver(events_[i]);
  events_.clear();
  --calling_out_;
}

void Physics::collect_contacts() {
  current_.clear();
  triggers_.clear();
  solids_.clear();
  // One pass brings every taking-part box up to date and sorts them into triggers and bodies.
  for (std::uint32_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (!entry.collider->enabled() || !entry.object->active_in_hierarchy()) continue;
    refresh(entry);
    (entry.collider->is_trigger ? triggers_ : solids_).push_back(i);
  }
  for (const std::uint32_t t : triggers_) {
    const Entry& trigger = entries_[t];
    const Aabb volume = trigger.box();
    for (const std::uint32_t b : solids_) {
      const Entry& body = entries_[b];
      if (!overlaps(volume, body.box())) continue;
      // Colliders of one object, or of an object and its own children, form one body.
      const GameObject& a = *trigger.object;
      const GameObject& o = *body.object;
      if (&a == &o || a.is_descendant_of(o) || o.is_descendant_of(a)) continue;
      Contact contact;
      contact.trigger = Ref<Collider>(a.ref(), trigger.collider);
      contact.other = Ref<Collider>(o.ref(), body.collider);
      contact.trigger_order = trigger.collider->creation_order_;
      contact.other_order = body.collider->creation_order_;
      current_.push_back(contact);
    }
  }
}

void Physics::diff_contacts() {
  // Both lists are sorted by (trigger, other) creation order: the entries are kept in creation
  // order and both lists were gathered walking them. One merge pass finds enters, stays and exits.
  events_.clear();
  exits_.clear();
  auto before = [](const Contact& a, const Contact& b) {
    return a.trigger_order != b.trigger_order ? a.trigger_order < b.trigger_order : a.other_order < b.other_order;
  };
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < contacts_.size() || j < current_.size()) {
    if (i < contacts_.size() && contacts_[i].gone) {
      ++i;
    } else if (j == current_.size() || (i < contacts_.size() && before(contacts_[i], current_[j]))) {
      exits_.push_back({EventKind::Exit, contacts_[i].trigger, contacts_[i].other});
      ++i;
    } else if (i == contacts_.size() || before(current_[j], contacts_[i])) {
      events_.push_back({EventKind::Enter, current_[j].trigger, current_[j].other});
      ++j;
    } else {
      events_.push_back({EventKind::Stay, current_[j].trigger, current_[j].other});
      ++i;
      ++j;
    }
  }
  events_.insert(events_.end(), exits_.begin(), exits_.end());
  exits_.clear();
  contacts_.swap(current_);
  current_.clear();
}

void Physics::deliver(const Event& event) {
  // Look both sides up again before each call: the game code of the first may have changed things.
  Collider* trigger = event.trigger.get();
  Collider* other = event.other.get();
  if (!trigger || !other) return;
  notify(trigger->object(), event.kind, *other);
  trigger = event.trigger.get();
  other = event.other.get();
  if (!trigger || !other) return;
  notify(other->object(), event.kind, *trigger);
}

void Physics::notify(GameObject& target, EventKind kind, Collider& other) {
  if (!target.active_in_hierarchy()) return;
  const auto& components = target.components();
  // Components added by a call wait for the next step; the count is fixed before the walk.
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count && i < components.size(); ++i) {
    Component& component = *components[i];
    if (!component.is_active_and_enabled()) continue;
    switch (kind) {
      case EventKind::Enter:
        component.OnTriggerEnter(other);
        break;
      case EventKind::Stay:
        component.OnTriggerStay(other);
        break;
      case EventKind::Exit:
        component.OnTriggerExit(other);
        break;
    }
  }
}

}  // namespace platform
