// The step queue of the driver, the same on every backend: one step per timer tick, once the
// active window is ready, and every open dialog ended once a step has failed.
#include <gtest/gtest.h>

#include "driver.h"

namespace ui_test {

Driver& Driver::Then(std::function<void()> step) {
  steps_.push_back(std::move(step));
  return *this;
}

void Driver::Tick() {
  if (in_step_ || !ActiveIsReady()) {
    return;  // a step's own message boxes tick too; they wait for the step
  }
  if (rescuing_) {
    EndActive();
    return;
  }
  if (steps_.empty()) {
    ADD_FAILURE() << "\"" << Title() << "\" is still open after the last step";
    rescuing_ = true;
    return;
  }
  std::function<void()> step = std::move(steps_.front());
  steps_.pop_front();
  in_step_ = true;
  step();
  in_step_ = false;
  if (::testing::Test::HasFailure()) {
    rescuing_ = true;
  }
}

}  // namespace ui_test
