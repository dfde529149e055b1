// A whole file mapped into memory, which the threads of the parallel check copy their segments
// from. Under Wine each ReadFile at an offset is a request to its server, one process for every
// thread: 8,656 of them on a 1 GiB log at -j 8 held the default threads to 0.4 of the Linux
// build's speed. While a view is mapped no other program can truncate the file (SetEndOfFile
// fails with ERROR_USER_MAPPED_FILE), so what is copied from it are the file's bytes.
#ifndef HJ212_CLI_WINDOWS_FILE_VIEW_H_
#define HJ212_CLI_WINDOWS_FILE_VIEW_H_

#include <cstddef>
#include <cstdint>

#include <windows.h>

class FileView {
 public:
  FileView() = default;
  ~FileView();
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  // Maps the first `size` bytes of the file `handle`; false, and nothing mapped, if the system
  // will not (no room for them in the address space, say).
  bool Map(HANDLE handle, std::uint64_t size);
  // Copies what the view holds of the `size` bytes at `offset` and returns how many: fewer
  // where the view ends.
  std::size_t CopyAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size) const;

 private:
  HANDLE mapping_ = nullptr;
  const std::uint8_t* bytes_ = nullptr;
  std::uint64_t size_ = 0;
};

#endif  // HJ212_CLI_WINDOWS_FILE_VIEW_H_
