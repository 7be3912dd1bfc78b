// Weak references to scene objects and components: they read as empty once the object is gone.
#pragma once

#include <cstdint>

namespace platform {

class World;
class GameObject;

// Names one object for as long as it lives; after its destruction get() returns nullptr.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(World* world, std::uint32_t index, std::uint32_t generation)
      : world_(world), index_(index), generation_(generation) {}

  GameObject* get() const;
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  GameObject* operator->() const { return get(); }
  bool operator==(const ObjRef& o) const {
    return world_ == o.world_ && index_ == o.index_ && generation_ == o.generation_;
  }
  std::uint32_t index() const { return index_; }

 private:
  World* world_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A component reference that empties when its object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(ObjRef object, T* component) : object_(object), component_(component) {}

  T* get() const { return object_.alive() ? component_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  ObjRef object() const { return object_; }
  bool operator==(const Ref& o) const { return object_ == o.object_ && component_ == o.component_; }

 private:
  ObjRef object_;
  T* component_ = nullptr;
};

}  // namespace platform
