// The worker of the browser build: a page has one thread, so each job runs on it as soon as it is
// posted, in the order posted (a job posted by a job runs after it). Its calls never wait there:
// the browser's HTTP client answers at once.
#include "platform/online/Worker.h"

namespace platform {

Worker::Worker() = default;

Worker::~Worker() {
  stop();
}

void Worker::post(std::function<void()> job) {
  if (stopping_) return;
  jobs_.push_back(std::move(job));
  if (running_job_) return;
  running_job_ = true;
  while (!jobs_.empty() && !stopping_) {
    std::function<void()> next = std::move(jobs_.front());
    jobs_.pop_front();
    next();
  }
  running_job_ = false;
}

void Worker::stop() {
  stopping_ = true;
  jobs_.clear();
}

bool Worker::wait_idle(std::chrono::milliseconds) {
  return jobs_.empty() && !running_job_;
}

std::size_t Worker::busy() const {
  return jobs_.size() + (running_job_ ? 1 : 0);
}

}  // namespace platform
