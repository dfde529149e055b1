// The win32 backend: windows. See backend.h.
//
// A dialog is subclassed once it exists (afx_win32::Attach), the way the classic framework
// does it: the dialog procedure handles WM_INITDIALOG only and returns FALSE for everything
// else, and the subclass procedure hands each message to the window's object. Default processing is
// then the window's original procedure (the dialog manager's), which calls the dialog
// procedure again but gets FALSE from it: no message reaches a handler twice.
#include "backend.h"

#include "windows_api.h"

#include "win32_internal.h"

namespace {

const wchar_t kObjectProperty[] = L"Hj212.WindowObject";
const wchar_t kOriginalProcProperty[] = L"Hj212.OriginalProc";

WNDPROC OriginalProc(HWND window) {
  return reinterpret_cast<WNDPROC>(GetPropW(window, kOriginalProcProperty));
}

LRESULT CALLBACK FrameworkWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* object = static_cast<afx_backend::WindowObject*>(GetPropW(window, kObjectProperty));
  const WNDPROC original = OriginalProc(window);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original));
    RemovePropW(window, kObjectProperty);
    RemovePropW(window, kOriginalProcProperty);
    const LRESULT result = CallWindowProcW(original, window, message, wParam, lParam);
    object->Detach();
    return result;
  }
  LRESULT result = 0;
  if (object->HandleMessage(message, wParam, lParam, result)) {
    return result;
  }
  return CallWindowProcW(original, window, message, wParam, lParam);
}

}  // namespace

namespace afx_win32 {

HINSTANCE ResourceModule() { return GetModuleHandleW(nullptr); }

void Attach(afx_backend::WindowObject& object, HWND window) {
  object.Attach(window);
  SetPropW(window, kObjectProperty, &object);
  const LONG_PTR original =
      SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FrameworkWndProc));
  SetPropW(window, kOriginalProcProperty, reinterpret_cast<HANDLE>(original));
}

}  // namespace afx_win32

namespace {

// Each LF that no CR comes before becomes CR LF; a text without one is returned as it is.
std::wstring WithCrLf(std::wstring text) {
  const auto lone = [&text](std::size_t i) {
    return text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r');
  };
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    count += lone(i) ? 1 : 0;
  }
  if (count == 0) {
    return text;
  }
  std::wstring broken;
  broken.reserve(text.size() + count);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lone(i)) {
      broken += L'\r';
    }
    broken += text[i];
  }
  return broken;
}

}  // namespace

namespace afx_backend {

LRESULT DefaultProcessing(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(OriginalProc(window), window, message, wParam, lParam);
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessageW(window, message, wParam, lParam);
}

HWND DialogItem(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// The edit control keeps a typed line break as CR LF, but a pasted text's breaks as they
// came: one copied from a Linux terminal has LF alone (Wine's X11 clipboard makes CR LF of
// it, a Windows one does not), which counts as CR LF, as the Linux program counts it.
std::wstring GetText(HWND control) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return WithCrLf(std::move(text));
}

void SetText(HWND control, const std::wstring& text) { SetWindowTextW(control, text.c_str()); }

// Through the dialog manager rather than ::SetFocus, so that the default button follows.
void SetFocus(HWND control) {
  SendMessageW(GetParent(control), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control), TRUE);
}

bool IsMinimized(HWND window) { return IsIconic(window) != FALSE; }

CRect ClientRect(HWND window) {
  RECT rect{};
  GetClientRect(window, &rect);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

int SystemMetric(int index) { return GetSystemMetrics(index); }

}  // namespace afx_backend
