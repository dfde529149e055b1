// Opening and reading an input, the platform's part of the input loop (posix/input_file.cpp,
// windows/input_file.cpp): a file, standard input ("-"), a pipe, a terminal or console, or a
// serial device, read in large chunks as the bytes come, so that a chunk from a live link is
// handed on as soon as it arrives.
#ifndef HJ212_CLI_INPUT_FILE_H_
#define HJ212_CLI_INPUT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class InputFile {
 public:
  // What Read returns besides a count of bytes.
  static constexpr long kFailed = -1;       // error() says why
  static constexpr long kInterrupted = -2;  // Ctrl+C, after StopReadingOnInterrupt

  // `name` is "-" for standard input, otherwise a path in UTF-8 on Windows, bytes elsewhere.
  explicit InputFile(const std::string& name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  bool is_open() const;
  // Not a regular file, or one whose size the system does not tell (a pseudo-file, which says
  // 0): it is read as it comes, and output about it should not wait for more of it.
  bool is_live() const;
  // Why opening or reading failed, such as "No such file or directory".
  const std::string& error() const { return error_; }

  // Reads up to `size` bytes; returns how many, 0 at the end, kFailed or kInterrupted.
  long Read(std::uint8_t* buffer, std::size_t size);

  // A regular file's size when it was opened (0 for anything else).
  std::uint64_t size() const;
  // Reads up to `size` bytes of a regular file from `offset` on and returns how many: fewer
  // only at its end, or where reading failed, and then with `error` set; or kInterrupted.
  // Safe from several threads at once.
  long ReadAt(std::uint64_t offset, std::uint8_t* buffer, std::size_t size,
              std::string& error) const;
  // Records why reading failed, for error().
  void Fail(const std::string& error) { error_ = error; }

 private:
  struct Native;  // the platform's handle and what reading it needs
  std::unique_ptr<Native> native_;
  std::string error_;
};

// Whether a backslash in a name separates folders (Windows) rather than standing for itself.
extern const bool kBackslashSeparatesFolders;

// From now on the first Ctrl+C (SIGINT) stops reading: the read in progress, and every later
// one, returns InputFile::kInterrupted. A second Ctrl+C ends the program as usual.
void StopReadingOnInterrupt();

// The buffer to read into. 256 KiB: a few system calls per megabyte, and the chunk stays in
// the core's L2 cache while it is scanned. It must be aligned: the kernel copies from the page
// cache into a buffer 16 bytes off a cache line at a sixth of the speed (1 GiB in 0.64 s
// instead of 0.10 s on the build machine), which is where a buffer from plain malloc lies.
struct alignas(4096) ReadBuffer {
  std::uint8_t bytes[256 * 1024];
};

#endif  // HJ212_CLI_INPUT_FILE_H_
