// Proves that a program started from outside (by the installer test, under Wine) is running:
//   window_probe CAPTION
// waits for a top-level window with that caption, prints the path of the program that owns
// it, closes the window as its close box would, and waits for that program to end. Exit
// status 0 when all of that happened, 1 otherwise. Wine's loader exits 0 even when a program
// fails to start, so only a window shows that it started.
#define _WIN32_WINNT 0x0601  // Windows 7, as the program: no function newer than it
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr DWORD kPatienceMs = 30000;  // a first start in a fresh Wine prefix takes seconds
constexpr DWORD kPollMs = 100;

HWND WaitForWindow(const wchar_t* caption) {
  for (DWORD waited = 0; waited < kPatienceMs; waited += kPollMs) {
    if (HWND window = FindWindowW(nullptr, caption)) {
      return window;
    }
    Sleep(kPollMs);
  }
  return nullptr;
}

std::string Utf8(const wchar_t* text, DWORD length) {
  const int size =
      WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), utf8.data(), size, nullptr,
                      nullptr);
  return utf8;
}

int Fail(const char* what) {
  std::fprintf(stderr, "window_probe: %s\n", what);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    return Fail("usage: window_probe CAPTION");
  }
  HWND window = WaitForWindow(argv[1]);
  if (window == nullptr) {
    return Fail("no window with that caption appeared");
  }
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  if (process == nullptr) {
    return Fail("the window's process cannot be opened");
  }
  wchar_t path[MAX_PATH];
  DWORD length = MAX_PATH;
  if (!QueryFullProcessImageNameW(process, 0, path, &length)) {
    return Fail("the window's program has no path");
  }
  std::printf("%s\n", Utf8(path, length).c_str());
  std::fflush(stdout);

  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  const bool ended = WaitForSingleObject(process, kPatienceMs) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended ? 0 : Fail("the program did not end when its window was closed");
}
