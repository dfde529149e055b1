#include "windows/offset_reads.h"

#include <winternl.h>

#include "windows/system_error.h"

// Exported by ntdll.dll on every version of Windows, and described in the driver kit (as
// ZwReadFile), not in the headers a program includes. On a handle opened without
// FILE_FLAG_OVERLAPPED it reads at `offset` and returns when it has.
extern "C" NTSYSAPI NTSTATUS NTAPI NtReadFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE apc,
                                              void* apc_context, IO_STATUS_BLOCK* io, void* buffer,
                                              ULONG length, LARGE_INTEGER* offset, ULONG* key);

OffsetReads::~OffsetReads() {
  for (auto& spare : spare_) {
    if (const HANDLE handle = spare.load()) CloseHandle(handle);
  }
}

long OffsetReads::Read(std::uint64_t offset, std::uint8_t* buffer, std::size_t size,
                       std::string& error) {
  const HANDLE own = Take();
  const HANDLE handle = own != nullptr ? own : file_;
  IO_STATUS_BLOCK io{};
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  const NTSTATUS status = NtReadFile(handle, nullptr, nullptr, nullptr, &io, buffer,
                                     static_cast<ULONG>(size), &at, nullptr);
  if (own != nullptr) Give(own);
  if (status >= 0) return static_cast<long>(io.Information);
  const DWORD code = RtlNtStatusToDosError(status);
  if (code == ERROR_HANDLE_EOF) return 0;
  error = SystemErrorText(code);
  return -1;
}

HANDLE OffsetReads::Take() {
  for (auto& spare : spare_) {
    if (const HANDLE handle = spare.exchange(nullptr)) return handle;
  }
  if (!reopens_.load(std::memory_order_relaxed)) return nullptr;
  const HANDLE handle =
      ReOpenFile(file_, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
  if (handle != INVALID_HANDLE_VALUE) return handle;
  reopens_.store(false, std::memory_order_relaxed);
  return nullptr;
}

void OffsetReads::Give(HANDLE handle) {
  for (auto& spare : spare_) {
    HANDLE none = nullptr;
    if (spare.compare_exchange_strong(none, handle)) return;
  }
  CloseHandle(handle);
}
