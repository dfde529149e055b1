// The win32 backend: the executable's resources. See backend.h.
#include "backend.h"

#include "windows_api.h"

#include "win32_internal.h"

namespace afx_backend {

// LoadIcon gives the image of the system's large-icon size, shared by the module: it is never
// destroyed.
HICON LoadIconResource(UINT id) {
  return LoadIconW(afx_win32::ResourceModule(), MAKEINTRESOURCEW(id));
}

bool LoadStringResource(UINT id, std::wstring& text) {
  // With a buffer size of 0, LoadStringW gives a pointer to the resource itself and its length.
  const wchar_t* resource = nullptr;
  const int length =
      LoadStringW(afx_win32::ResourceModule(), id, reinterpret_cast<wchar_t*>(&resource), 0);
  if (length <= 0 || resource == nullptr) {
    return false;
  }
  text.assign(resource, static_cast<std::size_t>(length));
  return true;
}

}  // namespace afx_backend
