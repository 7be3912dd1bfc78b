// The registry of named layers.
#include "platform/physics/Layers.h"

#include "platform/device/Log.h"

namespace platform {

namespace {
// Maps layer numbers to names in a fixed array indexed by number, where an empty string marks an
// unnamed layer. define_layer() fills a slot once its checks pass, and lookups by name share the
// linear search in find().
const std::string kNoName;
}

LayerRegistry::LayerRegistry() {
  names_[kDefaultLayer] = "Default";
}

int LayerRegistry::find(std::string_view name) const {
  // Unnamed slots are skipped, or an empty name would match the first of them.
  for (int i = 0; i < kLayerCount; ++i)
    if (!names_[static_cast<std::size_t>(i)].empty() && names_[static_cast<std::size_t>(i)] == name) return i;
  return -1;
}

bool LayerRegistry::define_layer(int index, std::string name) {
  if (index < 0 || index >= kLayerCount) {
    log::error("physics layer \"{}\" asked for number {}, outside 0..31; layer not defined", name, index);
    return false;
  }
  if (name.empty()) {
    log::error("physics layer {} given an empty name; layer not defined", index);
    return false;
  }
  std::string& slot = names_[static_cast<std::size_t>(index)];
  // Must come before the find() below, which would meet this very slot and refuse the repeat as
  // taken.
  if (slot == name) return true;
  if (const int other = find(name); other >= 0) {
    log::error("physics layer name \"{}\" is already layer {}; layer {} not renamed", name, other, index);
    return false;
  }
  if (!slot.empty()) {
    log::error("physics layer {} is already named \"{}\"; \"{}\" refused", index, slot, name);
    return false;
  }
  slot = std::move(name);
  return true;
}

int LayerRegistry::layer_index(std::string_view name) const {
  const int index = find(name);
  if (index < 0) log::error("physics layer \"{}\" is not defined; the query selects no layer by that name", name);
  return index;
}

LayerMask LayerRegistry::mask_of(std::string_view name) const {
  // An unknown name arrives as -1, which layer_bit turns into an empty mask; layer 3 gives 8.
  return layer_bit(layer_index(name));
}

const std::string& LayerRegistry::layer_name(int index) const {
  return index >= 0 && index < kLayerCount ? names_[static_cast<std::size_t>(index)] : kNoName;
}

}  // namespace platform
