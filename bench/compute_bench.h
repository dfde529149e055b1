// The time from a press of 计算 to the value shown, in the real calculator dialog, on either
// backend (compute_bench.cpp). What differs between the backends is how a step gets into the
// modal loop, how a button is clicked and how the window catches up with what a step caused:
// bench/qt/ and bench/win32/.
#ifndef HJ212_BENCH_COMPUTE_BENCH_H_
#define HJ212_BENCH_COMPUTE_BENCH_H_

#include <functional>
#include <string>

#include "win_types.h"

namespace compute_bench {

// The benchmark itself, from each backend's main.
int Run(int argc, char** argv);

// Runs `step` once, from the modal loop that is about to start.
void RunFromTheModalLoop(std::function<void()> step);
// `text` pasted into `field` through the clipboard, as Ctrl+V there pastes it.
void Paste(HWND field, const std::wstring& text);
// A click of the mouse on `button`: it returns once the click has been handled.
void Click(HWND button);
// Handles what waits in the queue and repaints what needs it.
void CatchUp(HWND window);

}  // namespace compute_bench

#endif  // HJ212_BENCH_COMPUTE_BENCH_H_
