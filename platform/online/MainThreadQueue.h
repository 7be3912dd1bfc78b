// Answers of background work handed to the main thread: a queue that any thread fills and the
// frame's Input stage empties, so the answers reach the game between frames, one at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class World;

class MainThreadQueue {
 public:
  MainThreadQueue() = default;
  // Also registers with the world and empties itself in every frame's Input stage, before the
  // components start and update, so they see an answer in the frame it is applied.
  explicit MainThreadQueue(World& world);
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Any thread. `task` runs on the main thread at the next drain().
  void post(std::function<void()> task);

  // Main thread. Runs the tasks posted before the call, in the order posted; a task posted by a
  // running task waits for the next drain. Returns how many ran.
  std::size_t drain();

  std::size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace platform
