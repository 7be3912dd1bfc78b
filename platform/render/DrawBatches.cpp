// Instanced batches of the scene's draws.
#include "platform/render/DrawBatches.h"

#include <algorithm>

namespace platform {

// Numbers batches in the order their keys first turn up from near to far, then sorts by that
// number: A at 5, B at 1, A at 2 becomes B, A, A, with B as batch 0.
void order_batches(std::vector<BatchSlot>& slots, std::vector<std::pair<std::uintptr_t, unsigned int>>& keys) {
  std::sort(slots.begin(), slots.end(), [](const BatchSlot& a, const BatchSlot& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.item < b.item);
  });
  keys.clear();
  for (BatchSlot& slot : slots) {
    const std::pair key{slot.mesh, slot.texture};
    const auto found = std::find(keys.begin(), keys.end(), key);
    // For a new key this is the index push_back is about to fill.
    slot.batch = static_cast<int>(found - keys.begin());
    if (found == keys.end()) keys.push_back(key);
  }
  std::sort(slots.begin(), slots.end(), [](const BatchSlot& a, const BatchSlot& b) {
    if (a.batch != b.batch) return a.batch < b.batch;
    return a.distance < b.distance || (a.distance == b.distance && a.item < b.item);
  });
}

}  // namespace platform
