// The physics service: ray casts against solid box colliders, trigger volumes and named layers.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Aabb.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Layers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class World;
class GameObject;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  float distance = 0.0f;
  Vec3 point{0.0f};
};

// Colliders read the current transforms at the moment of a query; nothing needs syncing. Each
// collider's world box is cached in one flat array and recomputed only when its object's transform
// or its own center or size changed since.
//
// Ray rules: triggers are never hit; a collider holding the origin is not hit; a hit counts up to
// and including `max_distance`; inactive objects and disabled colliders are not hit; only layers in
// `mask` are seen; `direction` need not be unit length.
//
// Triggers: the Physics frame stage compares, for each active trigger, the solid colliders that go
// into it with those of the last step, and calls OnTriggerEnter / OnTriggerStay / OnTriggerExit on
// the active components of both objects, each with the other's collider. Going in means deeper than
// kOverlapTolerance on every axis (sharing a face is not enough); colliders of one object, or of an
// object and its own children or parents, never set each other off. Enters and stays come in the
// order of the triggers' and then the other colliders' creation; exits follow. A collider that is
// deactivated or disabled while inside leaves at the next step; one that is destroyed leaves at once,
// and the exit reaches the side that is not being destroyed. Game code called from a trigger call
// may move, create, deactivate and destroy objects; it may not run a step of its own.
//
// Colliders join the service when they first wake (Awake runs when their object is first active)
// and leave when destroyed; "creation order" is the order in which they joined. Colliders made
// before the service are adopted by its constructor. The world must outlive the service; the
// service may go first (the world then offers none, and its stage does nothing).
class Physics {
 public:
  explicit Physics(World& world);
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  ~Physics();

  // The nearest hit, if any; equal distances go to the collider made first.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float max_distance,
                                    LayerMask mask = kAllLayers);
  // Every hit, nearest first, equal distances in creation order. Clears `out` first; keeps its
  // capacity, so a reused vector costs no allocation.
  void raycast_all(const Vec3& origin, const Vec3& direction, float max_distance, LayerMask mask,
                   std::vector<RaycastHit>& out);
  std::vector<RaycastHit> raycast_all(const Vec3& origin, const Vec3& direction, float max_distance,
                                      LayerMask mask = kAllLayers);

  // Named layers (see LayerRegistry).
  bool define_layer(int index, std::string name) { return layers_.define_layer(index, std::move(name)); }
  int layer_index(std::string_view name) const { return layers_.layer_index(name); }
  LayerMask mask_of(std::string_view name) const { return layers_.mask_of(name); }
  const std::string& layer_name(int index) const { return layers_.layer_name(index); }
  const LayerRegistry& layers() const { return layers_; }

  // One trigger step; the world runs it in its Physics stage.
  void step();

  std::size_t collider_count() const { return entries_.size(); }
  // Solid colliders inside triggers after the last step.
  std::size_t contact_count() const;

 private:
  friend class BoxCollider;

  // One collider in the flat array the queries walk, laid out for the ray cast loop.
  struct Entry {
    GameObject* object = nullptr;
    BoxCollider* collider = nullptr;
    std::uint64_t version = 0;  // transform version the box was made for
    float lo[3] = {0.0f, 0.0f, 0.0f};
    float hi[3] = {0.0f, 0.0f, 0.0f};
    Vec3 center{0.0f};  // shape the box was made for
    Vec3 size{0.0f};
    Aabb box() const { return {Vec3(lo[0], lo[1], lo[2]), Vec3(hi[0], hi[1], hi[2])}; }
  };
  struct Contact {
    Ref<Collider> trigger;
    Ref<Collider> other;
    std::uint64_t trigger_order = 0;
    std::uint64_t other_order = 0;
    bool gone = false;  // already sent its exit (its collider was destroyed)
  };
  enum class EventKind : std::uint8_t { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Ref<Collider> trigger;
    Ref<Collider> other;
  };

  void add(BoxCollider& collider);
  void remove(BoxCollider& collider);
  void adopt_existing();
  static void refresh(Entry& entry);
  // Calls on_hit(entry, distance) for every solid, active collider in `mask` that the ray meets
  // within `limit`, in creation order.
  template <bool kAlongAxis, class OnHit>
  void scan(const Ray& ray, LayerMask mask, float limit, OnHit&& on_hit);
  template <class OnHit>
  void scan(const Ray& ray, LayerMask mask, float limit, OnHit&& on_hit);
  bool check_query(const Vec3& origin, const Vec3& direction, float max_distance, Vec3& unit) const;
  void collect_contacts();
  void diff_contacts();
  void deliver(const Event& event);
  static void notify(GameObject& target, EventKind kind, Collider& other);

  World& world_;
  LayerRegistry layers_;
  std::vector<Entry> entries_;
  std::uint64_t next_order_ = 1;

  std::vector<Contact> contacts_;  // after the last step, sorted by (trigger, other) creation order
  std::vector<Contact> current_;   // being gathered by the running step
  // Room for a busy step's trigger events, so steps in play do not allocate.
  static constexpr std::size_t kReservedEvents = 64;
  static constexpr std::size_t kReservedEntries = 256;  // a board's worth of colliders
  std::vector<Event> events_;
  std::vector<Event> exits_;
  std::vector<std::uint32_t> triggers_;  // entries taking part in the running step
  std::vector<std::uint32_t> solids_;
  int calling_out_ = 0;  // trigger calls under way (a step, or the exits of a destroyed collider)

  // The stage the world runs holds this cell, not the service: once the service is gone the stage
  // finds it empty and does nothing.
  std::shared_ptr<Physics*> stage_target_;
};

}  // namespace platform
