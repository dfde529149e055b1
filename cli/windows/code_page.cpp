// Converting a text on Windows: WideCharToMultiByte, one character at a time, so that the
// first one the code page lacks is known. See code_page.h.
#include "code_page.h"

#include <windows.h>

#include "messages.h"

#include "windows/wide_text.h"

namespace {

// The length in UTF-8 of the character of `units` UTF-16 code units that starts with `first`.
std::size_t Utf8Length(wchar_t first, std::size_t units) {
  if (units == 2) return 4;
  if (first < 0x80) return 1;
  return first < 0x800 ? 2 : 3;
}

}  // namespace

unsigned SystemCodePage() { return GetACP(); }

bool ToCodePage(std::string_view text, unsigned code_page, std::string& bytes,
                std::size_t& first_bad, std::string& reason) {
  first_bad = std::string::npos;
  if (!IsValidCodePage(code_page)) {
    reason = Translated("the code page is not installed");
    return false;
  }
  const std::wstring wide = WideFromUtf8(text);
  std::size_t offset = 0;  // of the character in `text`
  for (std::size_t i = 0; i < wide.size();) {
    const std::size_t units = IsHighSurrogate(wide[i]) && i + 1 < wide.size() ? 2 : 1;
    // Without WC_NO_BEST_FIT_CHARS "～" would become "~" in code page 1252, and a character
    // with no equivalent at all becomes '?' with used_default set.
    char out[8];
    BOOL used_default = FALSE;
    const int n =
        WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data() + i,
                            static_cast<int>(units), out, sizeof out, nullptr, &used_default);
    if (n <= 0 || used_default) {
      first_bad = offset;
      return false;
    }
    bytes.append(out, static_cast<std::size_t>(n));
    offset += Utf8Length(wide[i], units);
    i += units;
  }
  return true;
}

bool FromCodePage(std::string_view bytes, unsigned code_page, std::string& utf8) {
  utf8.clear();
  if (bytes.empty()) return true;
  // MB_ERR_INVALID_CHARS: a byte that is no character of the code page fails the call instead
  // of becoming U+FFFD or a look-alike.
  const int length = static_cast<int>(bytes.size());
  const int size =
      MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
  if (size <= 0) return false;
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), length, wide.data(), size);
  return Utf8FromWide(wide, utf8);
}
