// The object pool: named pools of named templates; spawned instances are reused after despawn.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class World;
class GameObject;
class Templates;

// Messages sent by name to every object of an instance's tree, so components can reset themselves.
inline constexpr std::string_view kOnSpawned = "OnSpawned";
inline constexpr std::string_view kOnDespawned = "OnDespawned";

class Pool {
 public:
  Pool(World& world, Templates& templates);
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;
  ~Pool();

  // Declares the pool `pool` holding the named templates (the templates themselves may be
  // registered later; spawn looks them up). A template named twice in one pool is logged once.
  void add_pool(const std::string& pool, const std::vector<std::string>& template_names);
  void add(const std::string& pool, const std::string& template_name);
  bool has(std::string_view pool, std::string_view template_name) const;

  // A live, active instance of the template, named after it, at that world position and rotation,
  // child of `parent` (or a scene root). Reuses a despawned instance when there is one; every
  // object of the instance then receives "OnSpawned" (fresh instances too). An unknown pool or
  // template gives one error line naming both and nullptr.
  GameObject* spawn(std::string_view pool, std::string_view template_name, const Vec3& position, const Quat& rotation,
                    GameObject* parent = nullptr);

  // Takes an instance back: its objects receive "OnDespawned" while still active, its delayed
  // calls are cancelled, it is deactivated (which stops its routines) and detached to the scene
  // root. An object that did not come from the pool is destroyed instead, with an error line.
  void despawn(GameObject& instance);

  // Whether the object is an instance root handed out by spawn and not despawned since.
  bool is_spawned(const GameObject& object) const;
  // Despawned instances waiting for reuse (destroyed ones not counted).
  std::size_t idle_count(std::string_view pool, std::string_view template_name) const;

  // Drops the records of instances that no longer exist; scene loading calls it after the old
  // scene is gone (idle instances are scene objects and go with their scene).
  void forget_destroyed();

 private:
  struct Kind {
    std::string pool;
    std::string name;
    std::vector<ObjRef> idle;
  };
  // What spawn restores on reuse: the root as its template built it.
  struct Instance {
    ObjRef ref;
    std::size_t kind = 0;
    bool idle = false;
    std::string tag;
    int layer = 0;
    Vec3 scale{1.0f};
  };

  Kind* find_kind(std::string_view pool, std::string_view template_name, std::size_t* index);
  Instance* find_instance(const GameObject& object);
  const Instance* find_instance(const GameObject& object) const;
  GameObject* take_idle(Kind& kind);
  GameObject* make_instance(const Kind& kind, std::size_t kind_index);
  void send_to_tree(GameObject& root, std::string_view message);

  World& world_;
  Templates& templates_;
  std::deque<Kind> kinds_;  // a deque keeps Kind references valid while pools are added
  std::map<std::string, std::map<std::string, std::size_t, std::less<>>, std::less<>> index_;
  // Keyed by the object's slot; an entry whose ref no longer resolves is stale.
  std::unordered_map<std::uint32_t, Instance> instances_;
};

}  // namespace platform
