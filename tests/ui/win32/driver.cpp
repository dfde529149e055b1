// The test driver on the Windows API. See driver.h.
//
// Input is posted, as the system would queue it, so that it goes through the modal loop's
// IsDialogMessage like real keys. The steps run from a thread timer: WM_TIMER comes only when
// no posted message is waiting, so a step starts after what the step before it posted.
#include "driver.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <iterator>

#include "win32/utf8.h"

namespace ui_test {

struct DriverAccess {
  static void Tick(Driver& driver) { driver.Tick(); }
};

namespace {

Driver* g_driver = nullptr;
UINT_PTR g_timer = 0;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (g_driver != nullptr) {
    DriverAccess::Tick(*g_driver);
  }
}

std::string WindowText(HWND window) {
  if (window == nullptr) {
    return std::string();
  }
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  return Utf8(text);
}

HWND Control(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  EXPECT_NE(control, nullptr) << "no control " << id << " in \"" << WindowText(dialog) << "\"";
  return control;
}

// A key with a modifier (0 for none) as the keyboard gives them: through the system's input
// queue, which the dialog manager reads.
void SendKey(UINT vk, UINT modifier) {
  std::vector<INPUT> inputs;
  auto add = [&](UINT code, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(code);
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  if (modifier != 0) add(modifier, false);
  add(vk, false);
  add(vk, true);
  if (modifier != 0) add(modifier, true);
  EXPECT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)),
            inputs.size());
}

HWND FocusOrActive() {
  HWND focus = GetFocus();
  return focus != nullptr ? focus : GetActiveWindow();
}

}  // namespace

Driver::Driver() {
  g_driver = this;
  g_timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &OnTimer);
}

Driver::~Driver() {
  KillTimer(nullptr, g_timer);
  g_driver = nullptr;
  EXPECT_TRUE(steps_.empty()) << steps_.size() << " step(s) did not run";
}

bool Driver::ActiveIsReady() const {
  // The modal loop shows its window once it is first idle.
  HWND active = Active();
  return active != nullptr && IsWindowVisible(active);
}

void Driver::EndActive() { EndDialog(Active(), IDCANCEL); }

HWND Driver::Active() const { return GetActiveWindow(); }

std::string Driver::Title() const { return WindowText(Active()); }

bool Driver::IsEnabled(HWND window) const { return IsWindowEnabled(window) != FALSE; }

CRect Driver::Frame(HWND window) const {
  RECT rect{};
  GetWindowRect(window, &rect);
  return {rect.left, rect.top, rect.right, rect.bottom};
}

HICON Driver::Icon(WPARAM which) const {
  return reinterpret_cast<HICON>(SendMessageW(Active(), WM_GETICON, which, 0));
}

std::vector<MenuItem> Driver::SystemMenu() const {
  std::vector<MenuItem> items;
  HMENU menu = GetSystemMenu(Active(), FALSE);
  const int count = menu == nullptr ? 0 : GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = static_cast<UINT>(std::size(text));
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    MenuItem item;
    item.separator = (info.fType & MFT_SEPARATOR) != 0;
    item.id = info.wID;
    item.text = Utf8(text);
    items.push_back(item);
  }
  return items;
}

// A message box's text is the one static control with text (its icon is a static too).
std::string Driver::MessageText() const {
  for (HWND child = GetWindow(Active(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t class_name[16] = {};
    GetClassNameW(child, class_name, static_cast<int>(std::size(class_name)));
    if (lstrcmpiW(class_name, L"Static") == 0 && GetWindowTextLengthW(child) > 0) {
      return WindowText(child);
    }
  }
  return std::string();
}

int Driver::ShownWindows() const {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM counter) -> BOOL {
        if (IsWindowVisible(window)) {
          ++*reinterpret_cast<int*>(counter);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

std::string Driver::Text(int id) const { return WindowText(Control(Active(), id)); }

int Driver::FocusedId() const {
  HWND focus = GetFocus();
  return focus != nullptr && IsChild(Active(), focus) ? GetDlgCtrlID(focus) : 0;
}

bool Driver::IsReadOnly(int id) const {
  return (GetWindowLongW(Control(Active(), id), GWL_STYLE) & ES_READONLY) != 0;
}

std::pair<int, int> Driver::Caret(int id) const {
  HWND edit = Control(Active(), id);
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const auto line = static_cast<int>(SendMessageW(edit, EM_LINEFROMCHAR, end, 0));
  const auto line_start = static_cast<int>(SendMessageW(edit, EM_LINEINDEX, line, 0));
  return {line, static_cast<int>(end) - line_start};
}

int Driver::FirstShownLine(int id) const {
  return static_cast<int>(SendMessageW(Control(Active(), id), EM_GETFIRSTVISIBLELINE, 0, 0));
}

void Driver::Click(int id) { PostMessageW(Control(Active(), id), BM_CLICK, 0, 0); }

void Driver::Focus(int id) {
  HWND control = Control(Active(), id);
  SetFocus(control);
  const int end = GetWindowTextLengthW(control);
  SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(end), end);
}

void Driver::Press(Key key) {
  UINT vk = VK_RETURN;
  UINT modifier = 0;
  switch (key) {
    case Key::kEnter:
      vk = VK_RETURN;
      break;
    case Key::kCtrlEnter:
      vk = VK_RETURN;
      modifier = VK_CONTROL;
      break;
    case Key::kEscape:
      vk = VK_ESCAPE;
      break;
    case Key::kTab:
      vk = VK_TAB;
      break;
    case Key::kShiftTab:
      vk = VK_TAB;
      modifier = VK_SHIFT;
      break;
    case Key::kF1:
      vk = VK_F1;
      break;
  }
  SendKey(vk, modifier);
}

void Driver::Type(const std::string& utf8) {
  HWND target = FocusOrActive();
  for (wchar_t unit : Wide(utf8)) {
    PostMessageW(target, WM_CHAR, unit, 1);
  }
}

void Driver::Paste(const std::string& utf8) {
  const std::wstring text = Wide(utf8);
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  ASSERT_NE(memory, nullptr);
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  ASSERT_TRUE(OpenClipboard(Active()));
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
    GlobalFree(memory);
    ADD_FAILURE() << "the clipboard took no text";
  }
  CloseClipboard();
  SendKey('V', VK_CONTROL);
}

void Driver::SysCommand(UINT id) { PostMessageW(Active(), WM_SYSCOMMAND, id, 0); }

// What the close box sends: SC_CLOSE with the point of the click.
void Driver::CloseBox() {
  RECT window{};
  GetWindowRect(Active(), &window);
  const int x = window.right - GetSystemMetrics(SM_CXSIZE) / 2 - GetSystemMetrics(SM_CXFRAME);
  const int y = window.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYSIZE) / 2;
  PostMessageW(Active(), WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(x, y));
}

}  // namespace ui_test
