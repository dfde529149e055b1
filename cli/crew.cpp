#include "crew.h"

Crew::Crew(unsigned size) {
  for (unsigned k = 1; k < size; ++k) threads_.emplace_back([this, k] { Serve(k); });
}

Crew::~Crew() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    closing_ = true;
  }
  begun_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void Crew::Run(const std::function<void(unsigned)>& task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    task_ = &task;
    running_ = static_cast<unsigned>(threads_.size());
    ++round_;
  }
  begun_.notify_all();
  task(0);
  std::unique_lock<std::mutex> lock(mutex_);
  ended_.wait(lock, [this] { return running_ == 0; });
}

void Crew::Serve(unsigned k) {
  std::uint64_t done = 0;
  for (;;) {
    const std::function<void(unsigned)>* task;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      begun_.wait(lock, [&] { return closing_ || round_ != done; });
      if (closing_) return;
      done = round_;
      task = task_;
    }
    (*task)(k);
    std::lock_guard<std::mutex> lock(mutex_);
    if (--running_ == 0) ended_.notify_one();
  }
}
