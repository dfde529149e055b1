// A fixed set of threads that run one task together, again and again: Start(task) has thread k
// call task(k) for every k below size() and returns at once, so that the caller can do other
// work; Wait returns once all have returned. The threads wait between tasks, spinning for a
// while before they sleep: a file's scan runs a task every few hundred microseconds, and waking
// a sleeping thread takes tens of them.
#ifndef HJ212_CLI_CREW_H_
#define HJ212_CLI_CREW_H_

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class Crew {
 public:
  explicit Crew(unsigned size);
  ~Crew();
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  unsigned size() const { return static_cast<unsigned>(threads_.size()); }
  // `task` must live until Wait has returned.
  void Start(const std::function<void(unsigned)>& task);
  void Wait();

 private:
  void Serve(unsigned k);

  std::mutex mutex_;
  std::condition_variable begun_;
  std::condition_variable ended_;
  const std::function<void(unsigned)>* task_ = nullptr;
  std::atomic<std::uint64_t> round_{0};
  std::atomic<unsigned> running_{0};
  bool closing_ = false;  // under mutex_
  std::vector<std::thread> threads_;
};

#endif  // HJ212_CLI_CREW_H_
