// The reads at offsets of the parallel check, from several threads at once, each on a handle of
// its own, opened again from the file's (ReOpenFile) and kept for the next read: Windows takes
// the requests on a handle opened without FILE_FLAG_OVERLAPPED one at a time, so threads that
// shared one would read in turn.
//
// Each read is NtReadFile: ReadFile given an OVERLAPPED also posts the read's completion for a
// completion port, which under Wine is a request to its server on every read, whether the
// handle has a port or not, one process serving every thread (8,192 of them on a 1 GiB log at
// -j 8 held the default threads to 0.4 of the Linux build's speed).
//
// No view of the file is mapped, though copying from one needs no request at all: a mapped file
// that becomes unreadable (an I/O error on a network or removable drive; under Wine, a file that
// a Linux program truncates) raises EXCEPTION_IN_PAGE_ERROR in whichever thread touches it,
// which MinGW's GCC cannot catch, where a read returns the error; and under Wine the view's page
// faults cost more than these reads (a 1 GiB log at the default threads: 0.14 s against 0.12 s).
#ifndef HJ212_CLI_WINDOWS_OFFSET_READS_H_
#define HJ212_CLI_WINDOWS_OFFSET_READS_H_

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

#include <windows.h>

class OffsetReads {
 public:
  explicit OffsetReads(HANDLE file) : file_(file) {}
  ~OffsetReads();
  OffsetReads(const OffsetReads&) = delete;
  OffsetReads& operator=(const OffsetReads&) = delete;

  // Reads up to `size` bytes at `offset` (at most 1 GiB) and returns how many: 0 at the end of
  // the file, -1 where reading failed, with `error` saying why. Safe from several threads.
  long Read(std::uint64_t offset, std::uint8_t* buffer, std::size_t size, std::string& error);

 private:
  // A handle of the file that no other read holds, or null where none can be opened: a handle
  // that cannot be opened again (under Wine, standard input redirected from a file) is read
  // itself, one read at a time.
  HANDLE Take();
  void Give(HANDLE handle);

  HANDLE file_;
  std::atomic<bool> reopens_{true};  // until ReOpenFile fails
  // The handles that no read holds; more reads at once than this open and close their own.
  std::array<std::atomic<HANDLE>, 64> spare_{};
};

#endif  // HJ212_CLI_WINDOWS_OFFSET_READS_H_
