#include "windows/system_error.h"

#include "windows/wide_text.h"
#include "hj212/translation.h"
#include "messages.h"

namespace {

const char* PosixWord(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return Hj212TextLater("No such file or directory");
    case ERROR_ACCESS_DENIED:
      return Hj212TextLater("Permission denied");
    case ERROR_INVALID_HANDLE:
      return Hj212TextLater("Bad file descriptor");
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:  // writing a pipe whose reader has gone
      return Hj212TextLater("Broken pipe");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return Hj212TextLater("No space left on device");
    default:
      return nullptr;
  }
}

}  // namespace

std::string SystemErrorText(DWORD code) {
  if (const char* word = PosixWord(code)) return Translated(word);
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring wide(message, length);
  LocalFree(message);
  // The system's messages end with a full stop and CR LF; a message here is part of a line.
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L'.' ||
                           wide.back() == L' ' || wide.back() == L'\x3002')) {
    wide.pop_back();
  }
  std::string text;
  if (wide.empty() || !Utf8FromWide(wide, text)) {
    return TranslatedFormat("error {1}", {std::to_string(code)});
  }
  return text;
}
