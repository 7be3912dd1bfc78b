// Object templates: named functions that assemble an object tree in code and return its root.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

class World;
class GameObject;

class Templates {
 public:
  // Builds one instance in the world and returns its root.
  using Builder = std::function<GameObject&(World&)>;

  explicit Templates(World& world);
  Templates(const Templates&) = delete;
  Templates& operator=(const Templates&) = delete;
  ~Templates();

  // Registers `build` under `name`. A name taken already keeps its first builder (error line).
  void add(std::string name, Builder build);
  bool has(std::string_view name) const;
  // A new instance of the template, or nullptr with one error line for an unknown name.
  // The root keeps whatever name its builder gave it.
  GameObject* instantiate(std::string_view name);

 private:
  World& world_;
  std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace platform
