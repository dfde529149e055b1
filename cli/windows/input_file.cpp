// Reading an input on Windows: CreateFileW and ReadFile. See input_file.h.
#include "input_file.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include <windows.h>

#include "messages.h"

#include "windows/offset_reads.h"
#include "windows/system_error.h"
#include "windows/wide_text.h"

namespace {

// How long a read of a serial port waits for a first byte before it returns with none, so
// that the loop around it looks at a Ctrl+C even where cancelling the read does not work
// (Wine's serial ports).
constexpr DWORD kSerialWaitMs = 200;
// Windows 7 refuses console reads larger than about 64 KiB (ERROR_NOT_ENOUGH_MEMORY).
constexpr DWORD kConsoleReadSize = 16 * 1024;

std::atomic<bool> interrupted{false};
HANDLE reading_thread = nullptr;  // the one that StopReadingOnInterrupt was called on

// The console calls this on a thread of its own.
BOOL WINAPI OnControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  // A second Ctrl+C goes on to the default handler, which ends the program.
  if (interrupted.exchange(true)) return FALSE;
  // A read of a pipe would otherwise wait until the writer writes or closes it.
  CancelSynchronousIo(reading_thread);
  return TRUE;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
  return text.compare(0, std::char_traits<wchar_t>::length(prefix), prefix) == 0;
}

// A path as CreateFileW opens it: as given, unless its full form is MAX_PATH characters or
// more, which only a full path with the \\?\ prefix may be.
std::wstring OpenablePath(const std::wstring& path) {
  if (StartsWith(path, L"\\\\?\\") || StartsWith(path, L"\\\\.\\")) return path;
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  full.resize(GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  if (full.empty() || full.size() < MAX_PATH) return path;
  if (StartsWith(full, L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

}  // namespace

struct InputFile::Native {
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool owned = false;
  bool live = false;
  bool console = false;            // a line that starts with Ctrl+Z ends it, as `copy con` has it
  bool serial = false;             // a read may time out with nothing: that is not the end
  COMMTIMEOUTS serial_timeouts{};  // the port's own, put back when it is closed
  std::uint64_t size = 0;          // a regular file's, when it was opened
  std::optional<OffsetReads> offset_reads;  // a regular file's

  // Finds out what kind of input the handle is, and sets a serial port up for reading.
  bool Classify(std::string& error);
  bool SetUpSerialPort(std::string& error);
};

bool InputFile::Native::Classify(std::string& error) {
  const DWORD type = GetFileType(handle);
  if (type == FILE_TYPE_DISK) {
    // A file that says its size is 0 may be a pseudo-file that has bytes all the same: it is
    // read as it comes, as on Linux.
    LARGE_INTEGER bytes{};
    live = !GetFileSizeEx(handle, &bytes) || bytes.QuadPart == 0;
    if (!live) size = static_cast<std::uint64_t>(bytes.QuadPart);
    return true;
  }
  live = true;
  if (type != FILE_TYPE_CHAR) return true;
  DWORD mode = 0;
  console = GetConsoleMode(handle, &mode) != FALSE;
  return console || SetUpSerialPort(error);
}

// Reads return what has arrived, or wait up to kSerialWaitMs for a first byte. The speed and
// framing stay as `mode COM3 BAUD=9600 ...` or the device's own program set them.
bool InputFile::Native::SetUpSerialPort(std::string& error) {
  DCB state{};
  state.DCBlength = sizeof state;
  if (!GetCommState(handle, &state) || !GetCommTimeouts(handle, &serial_timeouts)) {
    return true;  // a character device that is no serial port, such as NUL
  }
  COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, kSerialWaitMs, 0, 0};
  if (!SetCommTimeouts(handle, &timeouts)) {
    error = Translated("cannot set the serial port's read timeouts: ") +
            SystemErrorText(GetLastError());
    return false;
  }
  serial = true;
  return true;
}

namespace {

// A device by its name in the device namespace (\\.\COM10) or as a DOS device (COM3, NUL).
bool IsDevice(const std::wstring& path) {
  if (StartsWith(path, L"\\\\.\\")) return true;
  wchar_t target[MAX_PATH];
  return path.find_first_of(L"\\/:") == std::wstring::npos &&
         QueryDosDeviceW(path.c_str(), target, MAX_PATH) != 0;
}

// A file is opened with every kind of sharing, so that a log that its logger still has open
// for writing can be read, as Windows allows it; a device for this program alone, as a serial
// port must be opened.
HANDLE Open(const std::string& name, std::string& error) {
  const std::wstring path = OpenablePath(WideFromUtf8(name));
  const DWORD sharing = IsDevice(path) ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD code = GetLastError();
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool directory =
        attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    error = directory ? Translated("Is a directory") : SystemErrorText(code);
  }
  return handle;
}

}  // namespace

const bool kBackslashSeparatesFolders = true;

InputFile::InputFile(const std::string& name) : native_(std::make_unique<Native>()) {
  Native& file = *native_;
  if (name == "-") {
    file.handle = GetStdHandle(STD_INPUT_HANDLE);
    if (file.handle == nullptr) file.handle = INVALID_HANDLE_VALUE;  // no standard input at all
    if (file.handle == INVALID_HANDLE_VALUE) error_ = SystemErrorText(ERROR_INVALID_HANDLE);
  } else {
    file.handle = Open(name, error_);
    file.owned = file.handle != INVALID_HANDLE_VALUE;
  }
  if (file.handle != INVALID_HANDLE_VALUE && !file.Classify(error_)) {
    if (file.owned) CloseHandle(file.handle);
    file.handle = INVALID_HANDLE_VALUE;
  }
  if (file.handle != INVALID_HANDLE_VALUE && !file.live) file.offset_reads.emplace(file.handle);
}

InputFile::~InputFile() {
  Native& file = *native_;
  if (file.serial) SetCommTimeouts(file.handle, &file.serial_timeouts);
  if (file.owned) CloseHandle(file.handle);
}

bool InputFile::is_open() const { return native_->handle != INVALID_HANDLE_VALUE; }

bool InputFile::is_live() const { return native_->live; }

std::uint64_t InputFile::size() const { return native_->size; }

// A read that ends before the size the file had when it was opened ends early because another
// program cut the file short: what the threads read before and after that are not one file's.
long InputFile::ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size,
                       std::string& error) const {
  Native& file = *native_;
  std::size_t done = 0;
  while (done < size) {
    if (interrupted) return kInterrupted;
    const long got = file.offset_reads->Read(offset + done, buffer + done,
                                             std::min<std::size_t>(size - done, 1u << 30), error);
    if (got <= 0) {
      if (got == 0 && offset + done < file.size) {
        error = Translated("the file was cut short while being read");
      }
      break;
    }
    done += static_cast<std::size_t>(got);
  }
  return static_cast<long>(done);
}

long InputFile::Read(std::uint8_t* buffer, std::size_t size) {
  Native& file = *native_;
  const DWORD wanted =
      file.console && size > kConsoleReadSize ? kConsoleReadSize : static_cast<DWORD>(size);
  for (;;) {
    if (interrupted) return kInterrupted;
    DWORD got = 0;
    const BOOL ok = ReadFile(file.handle, buffer, wanted, &got, nullptr);
    const DWORD code = ok ? ERROR_SUCCESS : GetLastError();
    // A cancelled read, and a console read that Ctrl+C ended, come back before or after the
    // console's handler has run.
    if (interrupted || code == ERROR_OPERATION_ABORTED) return kInterrupted;
    if (code == ERROR_BROKEN_PIPE || code == ERROR_HANDLE_EOF) return 0;  // the writer closed it
    if (!ok) {
      error_ = SystemErrorText(code);
      return kFailed;
    }
    if (got == 0 && file.serial) continue;  // nothing arrived in kSerialWaitMs
    if (got > 0 && file.console && buffer[0] == 0x1A) return 0;
    return static_cast<long>(got);
  }
}

void StopReadingOnInterrupt() {
  // CancelSynchronousIo needs a real handle to the thread, not GetCurrentThread's stand-in.
  reading_thread = OpenThread(THREAD_TERMINATE, FALSE, GetCurrentThreadId());
  SetConsoleCtrlHandler(OnControl, TRUE);
}
