// Proves that a program started from outside (by the installer test, under Wine) is running,
// and shows what its window says:
//   window_probe [--texts] CAPTION
// waits for a top-level window with that caption, prints the path of the program that owns
// it (with --texts, then the text of every window inside it, one a line, once the program
// waits for input), closes the window as its close box would, and waits for that program to
// end. Exit status 0 when all of that happened, 1 otherwise. Wine's loader exits 0 even when a
// program fails to start, so only a window shows that it started.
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

// Another process's controls answer WM_GETTEXT with their text; GetWindowText would give an
// edit control's window name instead.
std::wstring TextOf(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kPatienceMs,
                           &length)) {
    return {};
  }
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                      SMTO_ABORTIFHUNG, kPatienceMs, &copied);
  text.resize(copied);
  return text;
}

BOOL CALLBACK PrintText(HWND window, LPARAM) {
  const std::wstring text = TextOf(window);
  // An icon's control holds the icon's resource number, not a text.
  if (!text.empty() && text[0] != 0xFFFF) {
    std::printf("%s\n", Utf8(text.data(), static_cast<DWORD>(text.size())).c_str());
  }
  return TRUE;
}

int Fail(const char* what) {
  std::fprintf(stderr, "window_probe: %s\n", what);
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const bool texts = argc == 3 && std::wstring(argv[1]) == L"--texts";
  if (argc != 2 && !texts) {
    return Fail("usage: window_probe [--texts] CAPTION");
  }
  HWND window = WaitForWindow(argv[argc - 1]);
  if (window == nullptr) {
    return Fail("no window with that caption appeared");
  }
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, process_id);
  if (process == nullptr) {
    return Fail("the window's process cannot be opened");
  }
  wchar_t path[MAX_PATH];
  DWORD length = MAX_PATH;
  if (!QueryFullProcessImageNameW(process, 0, path, &length)) {
    return Fail("the window's program has no path");
  }
  std::printf("%s\n", Utf8(path, length).c_str());
  if (texts) {
    // Idle once the window has made its controls and filled them in.
    WaitForInputIdle(process, kPatienceMs);
    EnumChildWindows(window, PrintText, 0);
  }
  std::fflush(stdout);

  PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  const bool ended = WaitForSingleObject(process, kPatienceMs) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended ? 0 : Fail("the program did not end when its window was closed");
}
