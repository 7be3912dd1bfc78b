// Scene object transforms, hierarchy and activation.
#include "platform/core/Object.h"

#include "platform/core/World.h"
#include "platform/device/Log.h"

#include <algorithm>

namespace platform {

// Keeps a tree of objects whose world transforms are worked out on demand. A change to a local
// value marks the object and its descendants dirty, and the next world read rebuilds what it needs
// from the ancestors down. Active state also flows down the tree: each object caches its own flag
// combined with its parent's, and the world is told about its components when that result flips.
// Parent and child links are plain pointers that set_parent changes on both sides, while
// components are owned.
GameObject::GameObject(World& world, std::string name, std::uint32_t index, std::uint32_t generation)
    : world_(&world), index_(index), generation_(generation), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_layer(int layer) {
  if (layer < 0 || layer > 31) {
    log::error("layer {} of object \"{}\" is outside 0..31; kept layer {}", layer, name_, layer_);
    return;
  }
  layer_ = layer;
}

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  // A root has no parent to hold it back, so it is treated as having an active one.
  refresh_active(parent_ ? parent_->active_in_hierarchy_ : true);
}

void GameObject::refresh_active(bool parent_active) {
  const bool now = parent_active && active_self_;
  // Children depend only on this result, so an unchanged one ends the descent: switching on a
  // child of an inactive parent changes just its own flag.
  if (now == active_in_hierarchy_) return;
  active_in_hierarchy_ = now;
  // Goes by index and rereads the size, so a component added during one of these calls does not
  // invalidate the loop.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (now) {
      world_->activate_component(c);
    } else {
      world_->deactivate_component(c);
    }
  }
  for (GameObject* child : children_) child->refresh_active(now);
}

bool GameObject::outlives_scene() const {
  const GameObject* root = this;
  while (root->parent_) root = root->parent_;
  // Only the root's flag counts; one set on a child has no effect while it has a parent.
  return root->outlives_scene_;
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  if (parent == parent_) return;
  // A cycle would make the walks up the parents and down the children endless.
  if (parent && (parent == this || parent->is_descendant_of(*this))) {
    log::error("object \"{}\" cannot become a child of its own descendant \"{}\"; hierarchy kept", name_,
               parent->name_);
    return;
  }
  // Read before relinking, while the world transform still comes from the old parent.
  const Vec3 position_before = position();
  const Quat rotation_before = rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  mark_dirty();
  if (keep_world) {
    set_position(position_before);
    // Scale is not compensated: the local scale stays, so the world scale follows the new
    // parent's.
    set_rotation(rotation_before);
  }
  refresh_active(parent_ ? parent_->active_in_hierarchy_ : true);
}

void GameObject::place_after(const GameObject& sibling) {
  if (&sibling == this) return;
  if (!parent_ || sibling.parent_ != parent_) {
    log::error("object \"{}\" cannot be placed after \"{}\": they are not siblings; order kept", name_, sibling.name_);
    return;
  }
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // The sibling is looked up again because the erase shifts positions: moving A after C in A, B, C
  // leaves B, C, then gives B, C, A.
  siblings.insert(std::find(siblings.begin(), siblings.end(), &sibling) + 1, this);
}

GameObject* GameObject::find_descendant(std::string_view name) const {
  for (GameObject* child : children_) {
    if (child->name_ == name) return child;
    // A child's whole subtree is searched before the next sibling, so a deep match can come before
    // a shallower one.
    if (GameObject* found = child->find_descendant(name)) return found;
  }
  return nullptr;
}

bool GameObject::is_descendant_of(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::mark_dirty() {
  // A clean object always has clean ancestors, so a dirty one has dirty descendants already.
  if (dirty_) return;
  dirty_ = true;
  for (GameObject* child : children_) child->mark_dirty();
}

void GameObject::ensure_world() const {
  if (!dirty_) return;
  if (parent_) {
    parent_->ensure_world();
    world_scale_ = parent_->world_scale_ * local_scale_;
    world_rotation_ = parent_->world_rotation_ * local_rotation_;
    // Scale, then rotate, then shift: under a parent at (10, 0, 0) with scale 2 and yaw 90, local
    // (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (12, 0, 0).
    world_position_ = parent_->world_position_ + parent_->world_rotation_ * (parent_->world_scale_ * local_position_);
  } else {
    world_scale_ = local_scale_;
    world_rotation_ = local_rotation_;
    world_position_ = local_position_;
  }
  dirty_ = false;
  ++version_;
}

void GameObject::set_local_position(const Vec3& p) {
  local_position_ = p;
  mark_dirty();
}

void GameObject::set_local_rotation(const Quat& q) {
  // Normalizing keeps rounding errors from building up when turns are multiplied on again and
  // again, as add_yaw does.
  local_rotation_ = glm::normalize(q);
  mark_dirty();
}

void GameObject::set_local_scale(const Vec3& s) {
  local_scale_ = s;
  mark_dirty();
}

const Vec3& GameObject::position() const {
  ensure_world();
  return world_position_;
}

const Quat& GameObject::rotation() const {
  ensure_world();
  return world_rotation_;
}

const Vec3& GameObject::lossy_scale() const {
  ensure_world();
  return world_scale_;
}

std::uint64_t GameObject::transform_version() const {
  // Rebuilds first, so a change still pending is counted in the version returned.
  ensure_world();
  return version_;
}

void GameObject::set_position(const Vec3& p) {
  if (parent_) {
    parent_->ensure_world();
    const Vec3 offset = glm::inverse(parent_->world_rotation_) * (p - parent_->world_position_);
    // Undoes the parent's shift, rotation and scale in reverse order; each component of the
    // parent's scale must be nonzero.
    set_local_position(offset / parent_->world_scale_);
  } else {
    set_local_position(p);
  }
}

void GameObject::set_rotation(const Quat& q) {
  // Solves parent rotation * local = q for the local rotation.
  set_local_rotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 GameObject::transform_point(const Vec3& local) const {
  ensure_world();
  return world_position_ + world_rotation_ * (world_scale_ * local);
}

Vec3 GameObject::inverse_transform_point(const Vec3& world) const {
  ensure_world();
  return (glm::inverse(world_rotation_) * (world - world_position_)) / world_scale_;
}

void GameObject::attach(std::unique_ptr<Component> component, bool has_update) {
  Component& c = *component;
  c.object_ = this;
  c.has_update_ = has_update;
  components_.push_back(std::move(component));
  // Registered last, once the object owns the component and object_ is set; the reference survives
  // the move because only the pointer moved.
  world_->register_component(c);
}

}  // namespace platform
