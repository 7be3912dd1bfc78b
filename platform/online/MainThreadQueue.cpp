// The main-thread queue of background answers.
#include "platform/online/MainThreadQueue.h"

#include "platform/core/World.h"

namespace platform {

// Tasks gather under a mutex; drain() swaps them out as one batch and runs them on its caller's
// thread.
MainThreadQueue::MainThreadQueue(World& world) {
  world.provide<MainThreadQueue>(this);
  world.add_stage(FrameStage::Input, [this] { drain(); });
}

void MainThreadQueue::post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::size_t MainThreadQueue::drain() {
  std::vector<std::function<void()>> running;
  {
    std::lock_guard lock(mutex_);
    // The lock ends with this block, before any task runs, so a task can call post() without
    // deadlocking on the mutex.
    running.swap(tasks_);
  }
  for (std::function<void()>& task : running) task();
  return running.size();
}

std::size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace platform
