// Framing lines: each line of the input is a data segment (its CR LF or LF is not part of it),
// and becomes one packet (Hj212AppendPacket). Fed chunks of any size, it appends each packet as
// soon as its line ends; it keeps at most one line of up to 9999 bytes, however long the lines
// of the input are.
#ifndef HJ212_LINE_FRAMER_H_
#define HJ212_LINE_FRAMER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Hj212LineFramer {
 public:
  // A line that was not framed (too long for four digits) or framed with a warning (over the
  // standard's limit), with its length in bytes.
  struct Note {
    std::uint64_t line;
    std::size_t length;
    bool framed;
  };

  // Packets are appended to `out`.
  explicit Hj212LineFramer(std::string& out) : out_(out) {}

  void Feed(const std::uint8_t* bytes, std::size_t size);
  // The input has ended: frames a last line that has no line end.
  void Finish();

  // The notes since the last call, in line order.
  std::vector<Note> TakeNotes();

 private:
  void Take(const std::uint8_t* bytes, std::size_t size);
  void EndLine(bool line_end);

  std::string& out_;
  std::string line_;  // the first bytes of the line, as many as a packet can hold, and a CR
  std::size_t length_ = 0;
  char last_ = 0;
  std::uint64_t number_ = 1;
  std::vector<Note> notes_;
};

#endif  // HJ212_LINE_FRAMER_H_
