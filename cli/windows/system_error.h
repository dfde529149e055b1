// Why a Windows call failed, in the words hj212crc prints.
#ifndef HJ212_CLI_WINDOWS_SYSTEM_ERROR_H_
#define HJ212_CLI_WINDOWS_SYSTEM_ERROR_H_

#include <string>

#include <windows.h>

// For the errors that POSIX systems have a word for, that word, so that both platforms print
// "missing.log: No such file or directory" alike; otherwise the system's own message, in the
// system's language.
std::string SystemErrorText(DWORD code);

#endif  // HJ212_CLI_WINDOWS_SYSTEM_ERROR_H_
