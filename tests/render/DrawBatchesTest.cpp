// Instanced batches: one draw per mesh and picture, batches by their nearest object, near to far.
#include "platform/render/DrawBatches.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

struct DrawRun {
  std::size_t first, count;
  bool operator==(const DrawRun&) const = default;
};

std::vector<DrawRun> runs(const std::vector<BatchSlot>& slots) {
  std::vector<DrawRun> out;
  for_each_batch(slots, [&out](std::size_t first, std::size_t count) { out.push_back({first, count}); });
  return out;
}

std::vector<int> items(const std::vector<BatchSlot>& slots) {
  std::vector<int> out;
  for (const BatchSlot& s : slots) out.push_back(s.item);
  return out;
}

TEST(DrawBatchesTest, SameMeshAndPictureShareOneDrawOrderedByTheirNearestObject) {
  // Tiles (mesh 1) near and far, a crate (mesh 2) between, a textured tile (mesh 1, picture 7).
  std::vector<BatchSlot> slots{
      {1, 0, 9.0f, 0, 0}, {2, 0, 5.0f, 1, 0}, {1, 0, 2.0f, 2, 0}, {1, 7, 3.0f, 3, 0}, {1, 0, 6.0f, 4, 0},
  };
  std::vector<std::pair<std::uintptr_t, unsigned int>> keys;
  order_batches(slots, keys);
  EXPECT_EQ(items(slots), (std::vector<int>{2, 4, 0, 3, 1}))
      << "plain tiles near to far, then the textured one, then the crate";
  EXPECT_EQ(runs(slots), (std::vector<DrawRun>{{0, 3}, {3, 1}, {4, 1}}));
  EXPECT_EQ(keys.size(), 3u);
}

TEST(DrawBatchesTest, EdgeCasesGiveNoDrawOrOneEach) {
  std::vector<std::pair<std::uintptr_t, unsigned int>> keys;
  std::vector<BatchSlot> none;
  order_batches(none, keys);
  EXPECT_TRUE(runs(none).empty());

  // Equal distances keep the callers' order, so frames at rest draw alike.
  std::vector<BatchSlot> equal{{5, 0, 1.0f, 2, 0}, {5, 0, 1.0f, 0, 0}, {5, 0, 1.0f, 1, 0}};
  order_batches(equal, keys);
  EXPECT_EQ(items(equal), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(runs(equal), (std::vector<DrawRun>{{0, 3}}));

  std::vector<BatchSlot> distinct{{1, 0, 3.0f, 0, 0}, {2, 0, 2.0f, 1, 0}, {3, 0, 1.0f, 2, 0}};
  order_batches(distinct, keys);
  EXPECT_EQ(items(distinct), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(runs(distinct), (std::vector<DrawRun>{{0, 1}, {1, 1}, {2, 1}}));
}

}  // namespace
