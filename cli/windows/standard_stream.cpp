// Writing standard output on Windows: WriteConsoleW to a console, so that a Chinese file name
// shows as itself whatever the console's code page; WriteFile of the UTF-8 to anything else.
// See standard_stream.h.
#include "standard_stream.h"

#include <windows.h>

#include <io.h>

#include "windows/system_error.h"
#include "windows/wide_text.h"

namespace {

// Windows 7 refuses console writes much larger than this (ERROR_NOT_ENOUGH_MEMORY).
constexpr std::size_t kConsoleWriteSize = 8 * 1024;

bool WriteConsoleText(HANDLE console, std::string_view text, std::string& error) {
  const std::wstring wide = WideFromUtf8(text);
  for (std::size_t done = 0; done < wide.size();) {
    std::size_t size =
        wide.size() - done < kConsoleWriteSize ? wide.size() - done : kConsoleWriteSize;
    if (done + size < wide.size() && IsHighSurrogate(wide[done + size - 1])) --size;
    DWORD wrote = 0;
    if (!WriteConsoleW(console, wide.data() + done, static_cast<DWORD>(size), &wrote, nullptr)) {
      error = SystemErrorText(GetLastError());
      return false;
    }
    done += wrote;
  }
  return true;
}

bool WriteBytes(HANDLE handle, std::string_view text, std::string& error) {
  for (std::size_t done = 0; done < text.size();) {
    const std::size_t left = text.size() - done;
    const DWORD size = left < (1u << 30) ? static_cast<DWORD>(left) : 1u << 30;
    DWORD wrote = 0;
    if (!WriteFile(handle, text.data() + done, size, &wrote, nullptr)) {
      error = SystemErrorText(GetLastError());
      return false;
    }
    done += wrote;
  }
  return true;
}

}  // namespace

bool WriteStandard(int fd, std::string_view text, std::string& error) {
  // The run-time's descriptors 1 and 2 are the standard handles; the tests write others.
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) return WriteConsoleText(handle, text, error);
  return WriteBytes(handle, text, error);
}
