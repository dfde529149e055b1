// The entry point on POSIX systems: the arguments are bytes, and go on as they are; the
// messages are in the language the locale asks for.
#include <string>
#include <vector>

#include "catalog.h"
#include "hj212crc.h"
#include "messages.h"

int main(int argc, char** argv) {
  UseLanguage(UserLanguage());
  return Hj212crc(std::vector<std::string>(argv + 1, argv + argc));
}
