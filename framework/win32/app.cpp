// The win32 backend: the application's services. See backend.h.
#include "backend.h"

#include "windows_api.h"

#include <commctrl.h>

namespace afx_backend {

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A path that fills the buffer may have been cut (and is then not NUL-terminated on XP).
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

void InitCommonControls() { ::InitCommonControls(); }

int ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT type) {
  return MessageBoxW(owner, text.c_str(), caption.c_str(), type);
}

// A missing help file counts as a viewer that cannot be started: WinHelp would start a
// viewer only for it to fail on its own (Wine's even reports success before the viewer has
// looked), and the program ships no help file.
bool LaunchHelp(HWND owner, const std::wstring& help_file, DWORD_PTR topic) {
  if (GetFileAttributesW(help_file.c_str()) == INVALID_FILE_ATTRIBUTES) {
    return false;
  }
  return WinHelpW(owner, help_file.c_str(), HELP_CONTEXT, topic) != FALSE;
}

}  // namespace afx_backend
