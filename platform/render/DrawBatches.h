// Grouping of the scene's draws into instanced batches: objects with the same mesh and texture
// are drawn by one call. Plain data, so the order can be checked without a driver.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace platform {

struct BatchSlot {
  std::uintptr_t mesh = 0;   // what is drawn (any value that tells meshes apart)
  unsigned int texture = 0;  // with which picture; 0 untextured
  float distance = 0.0f;     // nearness to the eye: smaller is nearer
  int item = 0;              // the caller's index of the object
  int batch = 0;             // set by order_batches
};

// Gives every slot the batch of its mesh and texture, numbered by their nearest slot, then sorts
// the slots by batch and, within one, near to far: hidden surfaces fail the depth test early.
// `keys` is scratch kept by the caller so that a settled scene allocates nothing.
void order_batches(std::vector<BatchSlot>& slots, std::vector<std::pair<std::uintptr_t, unsigned int>>& keys);

// The runs of equal batch in ordered slots: calls `draw(first, count)` once for each.
template <class Draw>
void for_each_batch(std::span<const BatchSlot> slots, Draw&& draw) {
  std::size_t first = 0;
  for (std::size_t i = 1; i <= slots.size(); ++i) {
    if (i == slots.size() || slots[i].batch != slots[first].batch) {
      if (i > first) draw(first, i - first);
      first = i;
    }
  }
}

}  // namespace platform
