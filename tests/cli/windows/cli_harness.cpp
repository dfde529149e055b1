// Runs a program under conditions that a test cannot make from outside Wine:
//   cli_harness console PROGRAM [ARG]...
// runs PROGRAM in a console of its own, with this program's standard input typed at the console
// (a line feed as the Enter key), and prints what the console then shows, a line for each row,
// in UTF-8;
//   cli_harness hold FILE PROGRAM [ARG]...
// holds FILE open for writing, with the sharing a logger gives its log (others may read it),
// while PROGRAM runs on this program's standard handles. Either way the exit status is
// PROGRAM's, or 100 if the harness itself failed.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "windows/wide_text.h"

namespace {

constexpr int kHarnessFailed = 100;

int Fail(const char* what) {
  std::fprintf(stderr, "cli_harness: %s (error %lu)\n", what, GetLastError());
  return kHarnessFailed;
}

// The arguments from `first` on as one command line, quoted as CommandLineToArgvW reads it.
std::wstring CommandLine(int argc, wchar_t** argv, int first) {
  std::wstring line;
  for (int i = first; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if (!line.empty()) line += L' ';
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
      line += argument;
      continue;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      // Backslashes double only before a quote, which gets one of its own.
      line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
  }
  return line;
}

// Runs the command line to its end; its exit status, or kHarnessFailed.
int Run(std::wstring command, bool own_handles) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  if (own_handles) {
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, own_handles, 0, nullptr, nullptr,
                      &startup, &process)) {
    return Fail("the program cannot be started");
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = kHarnessFailed;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

// The console's rows up to the cursor, each without the spaces that fill it.
std::string ConsoleText() {
  const HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO info{};
  GetConsoleScreenBufferInfo(screen, &info);
  std::string text;
  std::wstring row(static_cast<std::size_t>(info.dwSize.X), L' ');
  for (SHORT y = 0; y < info.dwCursorPosition.Y; ++y) {
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, row.data(), static_cast<DWORD>(row.size()), COORD{0, y},
                                &read);
    std::string line;
    Utf8FromWide(std::wstring_view(row.data(), read), line);
    text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  CloseHandle(screen);
  return text;
}

std::string ReadAll(HANDLE input) {
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  return bytes;
}

// Puts `text` into the console's input as key presses, a line feed as the Enter key.
bool Type(const std::string& text) {
  std::vector<INPUT_RECORD> keys;
  for (const wchar_t c : WideFromUtf8(text)) {
    INPUT_RECORD key{};
    key.EventType = KEY_EVENT;
    key.Event.KeyEvent.bKeyDown = TRUE;
    key.Event.KeyEvent.wRepeatCount = 1;
    key.Event.KeyEvent.wVirtualKeyCode = c == L'\n' ? VK_RETURN : 0;
    key.Event.KeyEvent.uChar.UnicodeChar = c == L'\n' ? L'\r' : c;
    keys.push_back(key);
    key.Event.KeyEvent.bKeyDown = FALSE;
    keys.push_back(key);
  }
  const HANDLE input =
      CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD written = 0;
  const bool typed = keys.empty() || WriteConsoleInputW(input, keys.data(),
                                                        static_cast<DWORD>(keys.size()), &written);
  CloseHandle(input);
  return typed;
}

int InConsole(int argc, wchar_t** argv) {
  // The test's own handles, before the console's replace them.
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const std::string typed = ReadAll(GetStdHandle(STD_INPUT_HANDLE));
  FreeConsole();
  if (!AllocConsole()) return Fail("no console");
  if (!Type(typed)) return Fail("the input cannot be typed");
  const int status = Run(CommandLine(argc, argv, 2), false);
  const std::string text = ConsoleText();
  DWORD wrote = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &wrote, nullptr);
  return status;
}

int Holding(int argc, wchar_t** argv) {
  const HANDLE log = CreateFileW(argv[2], GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  if (log == INVALID_HANDLE_VALUE) return Fail("the file cannot be held open");
  const int status = Run(CommandLine(argc, argv, 3), true);
  CloseHandle(log);
  return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::wstring mode = argc > 1 ? argv[1] : L"";
  if (mode == L"console" && argc > 2) return InConsole(argc, argv);
  if (mode == L"hold" && argc > 3) return Holding(argc, argv);
  std::fprintf(stderr,
               "usage: cli_harness console PROGRAM [ARG]... | hold FILE PROGRAM [ARG]...\n");
  return kHarnessFailed;
}
