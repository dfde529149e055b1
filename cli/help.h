// The texts of --help and --version.
#ifndef HJ212_CLI_HELP_H_
#define HJ212_CLI_HELP_H_

#include <string>

std::string HelpText();
std::string VersionText();

#endif  // HJ212_CLI_HELP_H_
