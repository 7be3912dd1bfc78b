// One background thread with a queue of jobs, run one after another in the order posted.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

class Worker {
 public:
  Worker();
  // Stops: jobs not yet started are dropped, the running one is waited for.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  // Any thread. Jobs posted after stop() are dropped.
  void post(std::function<void()> job);

  // Drops the queued jobs and waits for the running one to end. Whoever owns the job's blocking
  // call (a transfer) cancels it first, so this returns soon.
  void stop();

  // Waits until the queue is empty and no job runs, at most `timeout`; whether it got there.
  bool wait_idle(std::chrono::milliseconds timeout);

  // Jobs queued or running.
  std::size_t busy() const;

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_job_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace platform
