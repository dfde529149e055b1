// The entry point on POSIX systems: the arguments are bytes, and go on as they are.
#include <string>
#include <vector>

#include "hj212crc.h"

int main(int argc, char** argv) {
  return Hj212crc(std::vector<std::string>(argv + 1, argv + argc));
}
