#include "crew.h"

namespace {

// About a millisecond of asking before a thread sleeps.
constexpr int kSpins = 20000;

template <typename Done>
bool SpinUntil(Done done) {
  for (int spin = 0; spin < kSpins; ++spin) {
    if (done()) return true;
    std::this_thread::yield();
  }
  return done();
}

}  // namespace

Crew::Crew(unsigned size) {
  for (unsigned k = 0; k < size; ++k) threads_.emplace_back([this, k] { Serve(k); });
}

Crew::~Crew() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
    round_.fetch_add(1, std::memory_order_release);
  }
  begun_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void Crew::Start(const std::function<void(unsigned)>& task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    running_.store(static_cast<unsigned>(threads_.size()), std::memory_order_relaxed);
    round_.fetch_add(1, std::memory_order_release);
  }
  begun_.notify_all();
}

void Crew::Wait() {
  const auto all_done = [this] { return running_.load(std::memory_order_acquire) == 0; };
  if (SpinUntil(all_done)) return;
  std::unique_lock<std::mutex> lock(mutex_);
  ended_.wait(lock, all_done);
}

void Crew::Serve(unsigned k) {
  std::uint64_t done = 0;
  for (;;) {
    const auto begun = [&] { return round_.load(std::memory_order_acquire) != done; };
    if (!SpinUntil(begun)) {
      std::unique_lock<std::mutex> lock(mutex_);
      begun_.wait(lock, begun);
    }
    const std::function<void(unsigned)>* task;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (closing_) return;
      done = round_.load(std::memory_order_relaxed);
      task = task_;
    }
    (*task)(k);
    if (running_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      std::lock_guard<std::mutex> lock(mutex_);
      ended_.notify_one();
    }
  }
}
