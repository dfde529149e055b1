// The one loop that every mode of hj212crc runs, in the manner of sha256sum: the inputs in order
// (the FILE operands, standard input when there are none), each opened and read in chunks as
// the bytes come and handed to the mode; an input that cannot be opened or read is reported by
// name and the loop goes on with the next. Then one closing step writes what is left of the
// output and gives the exit status; a Ctrl+C that StopReadingOnInterrupt (input_file.h) has
// turned into an interruption leads straight to it. A mode is what it does with one input.
#ifndef HJ212_CLI_INPUT_LOOP_H_
#define HJ212_CLI_INPUT_LOOP_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "output.h"

class InputMode {
 public:
  // An input has been opened: its chunks follow in order, then End, unless reading it fails.
  virtual void Begin(const std::string& name) = 0;
  virtual void Take(const std::uint8_t* bytes, std::size_t size) = 0;
  virtual void End() = 0;
  // After the last input, once standard output has taken everything: the mode's closing words,
  // and whether all it saw was good (exit status 0, otherwise 1).
  virtual bool Conclude() { return true; }

 protected:
  ~InputMode() = default;
};

// Runs `mode` over the inputs named by `files`, then Close, with `trouble` if some input could
// not be read.
int RunOverInputs(const std::vector<std::string>& files, InputMode& mode, Console& console);

// The closing step of every mode: what is left of standard output is written, and the exit
// status is kExitTrouble if that failed (reported) or after `trouble`, otherwise as
// mode.Conclude() says.
int Close(bool trouble, InputMode& mode, Console& console);

#endif  // HJ212_CLI_INPUT_LOOP_H_
