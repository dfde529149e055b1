// A file, standard input ("-"), a pipe, a terminal or a serial device, read in large chunks with
// read(2) as the bytes come: a chunk from a live link is handed on as soon as it arrives.
#ifndef HJ212_CLI_INPUT_FILE_H_
#define HJ212_CLI_INPUT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>

class InputFile {
 public:
  explicit InputFile(const std::string& name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  // Not a regular file: output about it should not wait for more of it.
  bool is_live() const { return live_; }
  // Why opening or reading failed, such as "No such file or directory".
  const std::string& error() const { return error_; }

  // Reads up to `size` bytes; returns how many, 0 at the end, or -1 with error() set.
  long Read(std::uint8_t* buffer, std::size_t size);

  // A regular file's size when it was opened (0 for anything else).
  std::uint64_t size() const { return size_; }
  // Reads up to `size` bytes from `offset` on, fewer only at the end of the file; returns how
  // many, or -1 with `error` set. Safe from several threads at once; Read's place stays.
  long ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size,
              std::string& error) const;
  // Records why reading failed, for error().
  void Fail(const std::string& error) { error_ = error; }

 private:
  int fd_ = -1;
  bool owned_ = false;
  bool live_ = false;
  std::uint64_t size_ = 0;
  std::string error_;
};

// The buffer to read into. 256 KiB: a few system calls per megabyte, and the chunk stays in
// the core's L2 cache while it is scanned. It must be aligned: the kernel copies from the page
// cache into a buffer 16 bytes off a cache line at a sixth of the speed (1 GiB in 0.64 s
// instead of 0.10 s on the build machine), which is where a buffer from plain malloc lies.
struct alignas(4096) ReadBuffer {
  std::uint8_t bytes[256 * 1024];
};

#endif  // HJ212_CLI_INPUT_FILE_H_
