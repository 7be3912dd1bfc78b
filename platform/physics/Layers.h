// Layer masks and the registry of named layers (0 to 31) that ray casts select by.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

using LayerMask = std::uint32_t;

inline constexpr int kLayerCount = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr LayerMask kNoLayers = 0u;
inline constexpr int kDefaultLayer = 0;

// The mask that holds only `index`; empty for an index outside 0..31.
constexpr LayerMask layer_bit(int index) {
  return index >= 0 && index < kLayerCount ? LayerMask{1} << index : kNoLayers;
}

// Every layer but those in `mask` (the game's "everything except the second floor").
constexpr LayerMask all_except(LayerMask mask) {
  return ~mask;
}

constexpr bool mask_has(LayerMask mask, int index) {
  return (mask & layer_bit(index)) != 0;
}

// Names for layer numbers. Only layer 0, "Default", is named at the start; the game names the
// layers it uses. Unnamed layers still work by number.
class LayerRegistry {
 public:
  LayerRegistry();

  // Names layer `index`. Naming a layer again with the same name is allowed (every scene may set
  // up its layers); a bad index, an empty name, a name taken by another layer or a second name
  // for a layer is refused with an error line, and the registry stays as it was.
  bool define_layer(int index, std::string name);

  // The layer's number, or -1 with an error line when no layer has that name.
  int layer_index(std::string_view name) const;
  // The mask of the named layer; empty (with the error line of layer_index) when it is unknown.
  LayerMask mask_of(std::string_view name) const;
  // The name of layer `index`, or an empty string when it has none.
  const std::string& layer_name(int index) const;

 private:
  int find(std::string_view name) const;

  std::array<std::string, kLayerCount> names_;
};

}  // namespace platform
