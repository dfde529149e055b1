// compute_bench on the Windows API: a console program (its figures go to standard output), a
// thread timer into the modal loop, the clipboard and WM_PASTE (what Ctrl+V sends), BM_CLICK
// for the click. See compute_bench.h.
#include "compute_bench.h"

#include <windows.h>

#include <cstring>

namespace compute_bench {

namespace {

std::function<void()> g_step;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  std::function<void()> step = std::move(g_step);
  step();
}

}  // namespace

void RunFromTheModalLoop(std::function<void()> step) {
  g_step = std::move(step);
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &OnTimer);
}

void Paste(HWND field, const std::wstring& text) {
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  OpenClipboard(field);
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
  SetFocus(field);
  SendMessageW(field, WM_PASTE, 0, 0);
}

// BM_CLICK sends the button its mouse messages, and it sends its command, before it returns.
void Click(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

void CatchUp(HWND window) {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

}  // namespace compute_bench

int main(int argc, char** argv) { return compute_bench::Run(argc, argv); }
