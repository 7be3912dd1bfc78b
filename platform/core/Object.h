// Scene objects: name, tag, layer, active flag, hierarchy, transform and components.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class World;

class GameObject {
 public:
  GameObject(World& world, std::string name, std::uint32_t index, std::uint32_t generation);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  ObjRef ref() const { return {world_, index_, generation_}; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  // Layers are 0 to 31; anything else is logged and ignored.
  void set_layer(int layer);

  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void set_active(bool active);
  // Destroy was asked for; the object goes away at the end of the frame.
  bool destroy_pending() const { return destroy_pending_; }

  // Marks a root object (and so its children) to survive scene loads.
  void set_outlives_scene(bool outlives) { outlives_scene_ = outlives; }
  bool outlives_scene() const;

  // Hierarchy. With keep_world the object keeps its world transform, otherwise its local one.
  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  void set_parent(GameObject* parent, bool keep_world = true);
  // Moves this object among its siblings to just after `sibling` (child order is the interface's
  // drawing order: later children are drawn over earlier ones). A sibling of another parent is
  // refused with one error line.
  void place_after(const GameObject& sibling);
  // The first descendant (depth first, in child order) with that name.
  GameObject* find_descendant(std::string_view name) const;
  bool is_descendant_of(const GameObject& ancestor) const;

  // Local transform, relative to the parent.
  const Vec3& local_position() const { return local_position_; }
  void set_local_position(const Vec3& p);
  const Quat& local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& q);
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const Vec3& s);
  float local_yaw() const { return yaw_of(local_rotation_); }
  void set_local_yaw(float degrees) { set_local_rotation(yaw_rotation(degrees)); }
  // Turns the object by `degrees` of yaw, multiplied onto its current rotation.
  void add_yaw(float degrees) { set_local_rotation(local_rotation_ * yaw_rotation(degrees)); }

  // World transform.
  const Vec3& position() const;
  void set_position(const Vec3& p);
  const Quat& rotation() const;
  void set_rotation(const Quat& q);
  const Vec3& lossy_scale() const;
  float yaw() const { return yaw_of(rotation()); }
  Vec3 transform_point(const Vec3& local) const;
  Vec3 inverse_transform_point(const Vec3& world) const;
  // Grows each time the world transform is recomputed after a change; caches compare it.
  std::uint64_t transform_version() const;

  // Components.
  template <class T, class... A>
  T& add_component(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& result = *component;
    attach(std::move(component), overrides_update<T>());
    return result;
  }
  template <class T>
  T* get_component() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // Self first, then descendants depth first; inactive descendants only when asked.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) const {
    if (auto* t = get_component<T>()) return t;
    for (GameObject* child : children_) {
      if (!include_inactive && !child->active_self()) continue;
      if (auto* t = child->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void get_components_in_children(std::vector<T*>& out, bool include_inactive = false) const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (GameObject* child : children_)
      if (include_inactive || child->active_self()) child->get_components_in_children(out, include_inactive);
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;

  template <class T>
  static constexpr bool overrides_update() {
    return !std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>;
  }
  void attach(std::unique_ptr<Component> component, bool has_update);
  void mark_dirty();
  void ensure_world() const;
  void refresh_active(bool parent_active);

  World* world_;
  std::uint32_t index_;
  std::uint32_t generation_;
  std::string name_;
  std::string tag_;
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  bool outlives_scene_ = false;

  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 local_position_{0.0f};
  Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 local_scale_{1.0f};

  mutable bool dirty_ = true;
  mutable std::uint64_t version_ = 0;
  mutable Vec3 world_position_{0.0f};
  mutable Quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 world_scale_{1.0f};
};

}  // namespace platform
