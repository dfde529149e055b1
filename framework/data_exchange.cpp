#include "data_exchange.h"

#include <cstdio>
#include <string>

#include "afx_res.h"
#include "backend.h"
#include "code_page.h"
#include "utf16.h"
#include "win_app.h"
#include "wnd.h"

namespace {

struct Place {
  int line = 1;
  int column = 1;
  char32_t character = 0;
  std::wstring text;  // the character alone
};

// Line and column (from 1, in characters) of text[index], where a line break is CR LF.
Place Locate(const std::wstring& text, std::size_t index) {
  Place place;
  for (std::size_t i = 0; i < index; i += afx_utf16::CharacterLength(text, i)) {
    if (text[i] == L'\n') {
      ++place.line;
      place.column = 1;
    } else if (text[i] != L'\r') {
      ++place.column;
    }
  }
  place.text = text.substr(index, afx_utf16::CharacterLength(text, index));
  place.character = afx_utf16::CodePointAt(text, index);
  return place;
}

// Whether a message can show the character itself. Not one beyond the Basic Multilingual
// Plane: the platform's message box draws its surrogate pair as two empty boxes; nor a lone
// surrogate, a control character or a line or paragraph separator, which show as nothing or
// as something else. Those are named by their code point alone.
bool ShowsAsItself(char32_t c) {
  return c >= 0x20 && !(c >= 0x7F && c <= 0x9F) && !afx_utf16::IsHighSurrogate(c) &&
         !afx_utf16::IsLowSurrogate(c) && c != 0x2028 && c != 0x2029 && c <= 0xFFFF;
}

void TellUnrepresentable(const std::wstring& text, std::size_t index) {
  const Place place = Locate(text, index);
  const std::wstring line = std::to_wstring(place.line);
  const std::wstring column = std::to_wstring(place.column);
  char code_point[16];
  std::snprintf(code_point, sizeof code_point, "U+%04X", static_cast<unsigned>(place.character));
  const std::wstring code(code_point, code_point + std::char_traits<char>::length(code_point));
  CStringW code_page;
  code_page.LoadString(afx_backend::CodePageNameId());
  CStringW message;
  if (ShowsAsItself(place.character)) {
    const wchar_t* const parts[] = {line.c_str(), column.c_str(), place.text.c_str(), code.c_str(),
                                    code_page};
    AfxFormatStrings(message, AFX_IDP_PARSE_UNREPRESENTABLE, parts, 5);
  } else {
    const wchar_t* const parts[] = {line.c_str(), column.c_str(), code.c_str(), code_page};
    AfxFormatStrings(message, AFX_IDP_PARSE_UNREPRESENTABLE_CODE, parts, 4);
  }
  AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// Beside the exchange it drives, so that CWnd needs no more of it than its name.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange exchange(this, bSaveAndValidate);
  try {
    DoDataExchange(&exchange);
  } catch (const CUserException&) {
    return FALSE;
  }
  return TRUE;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  m_hWndLastControl = afx_backend::DialogItem(m_pDlgWnd->m_hWnd, nIDC);
  return m_hWndLastControl;
}

void CDataExchange::Fail() {
  if (m_bSaveAndValidate && m_hWndLastControl != nullptr) {
    afx_backend::SetFocus(m_hWndLastControl);
  }
  throw CUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND control = pDX->PrepareEditCtrl(nIDC);
  if (control == nullptr) {
    return;
  }
  if (!pDX->m_bSaveAndValidate) {
    // A text equal to the one shown is not set again, whatever its length: the control would
    // lay it all out anew (a long wait for a pasted log) and put the caret and the view back
    // at the start.
    const std::wstring text = afx_code_page::FromAnsi(value.Bytes());
    if (afx_backend::GetText(control) != text) {
      afx_backend::SetText(control, text);
    }
    return;
  }
  const std::wstring text = afx_backend::GetText(control);
  std::string bytes;
  std::size_t first_bad = 0;
  if (!afx_code_page::ToAnsi(text, bytes, first_bad)) {
    TellUnrepresentable(text, first_bad);
    pDX->Fail();
  }
  value = std::move(bytes);
}
