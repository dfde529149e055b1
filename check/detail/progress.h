// Where threads wait for the progress of others: a waiter asks for about a millisecond
// (yielding), as the progress it waits for is usually microseconds away, then sleeps until
// told. Spinning on would take the processor from the very thread it waits for on a busy
// machine: a scan of bad headers by 8 threads took three times as long.
#ifndef HJ212_CLI_PROGRESS_H_
#define HJ212_CLI_PROGRESS_H_

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class Progress {
 public:
  // Returns once ready() holds; ready() reads atomics that Told follows the change of.
  template <typename Ready>
  void Await(Ready ready) {
    for (int ask = 0; ask < kAsks; ++ask) {
      if (ready()) return;
      std::this_thread::yield();
    }
    std::unique_lock<std::mutex> lock(mutex_);
    sleepers_.fetch_add(1);
    std::atomic_thread_fence(std::memory_order_seq_cst);
    woken_.wait(lock, ready);
    sleepers_.fetch_sub(1);
  }
  // After a change that a waiter may wait for.
  void Told() {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    if (sleepers_.load() == 0) return;
    { std::lock_guard<std::mutex> lock(mutex_); }
    woken_.notify_all();
  }

 private:
  static constexpr int kAsks = 2000;

  std::mutex mutex_;
  std::condition_variable woken_;
  std::atomic<int> sleepers_{0};
};

#endif  // HJ212_CLI_PROGRESS_H_
