// Drives the program's real dialogs from inside their modal loops, the same way on every
// backend: a behaviour test queues steps, then runs a dialog with DoModal. The steps run one
// after another from a timer of whatever modal loop is current (the calculator, the About
// box, a message box), each once everything the step before it caused has been handled and
// the active window is shown.
//
// Input goes to the active window as the platform delivers it, through the dialog manager
// (Enter, Esc, Tab ...), and is handled after the step returns; queries read the active
// window's state at once. Texts are UTF-8 on this side; what the fields hold is the
// platform's text, converted.
//
// A step that fails a test ends every open dialog, so that a broken test fails instead of
// hanging; so does a modal loop that is still running when no step is left.
#ifndef HJ212_TESTS_UI_DRIVER_H_
#define HJ212_TESTS_UI_DRIVER_H_

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "win_types.h"
#include "wnd.h"

namespace ui_test {

enum class Key { kEnter, kCtrlEnter, kEscape, kTab, kShiftTab, kF1 };

struct MenuItem {
  bool separator = false;
  UINT id = 0;
  std::string text;  // with the '&' before the access key
};

class Driver {
 public:
  Driver();
  ~Driver();  // fails the test if steps were left unrun
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

  Driver& Then(std::function<void()> step);

  // --- the active window: the innermost modal dialog or message box
  HWND Active() const;
  std::string Title() const;
  bool IsEnabled(HWND window) const;
  CRect Frame(HWND window) const;  // the window's outer rectangle on the screen, in pixels
  HICON Icon(WPARAM which) const;  // ICON_BIG or ICON_SMALL, as the window was given it
  std::vector<MenuItem> SystemMenu() const;
  std::string MessageText() const;  // the text of a message box; empty for other windows
  int ShownWindows() const;         // the program's top-level windows that are shown

  // --- its controls, by id
  std::string Text(int id) const;
  int FocusedId() const;  // 0 if the focus is on no control of the active window
  bool IsReadOnly(int id) const;
  // An edit's caret, as line and column, and the first line it shows; all from 0.
  std::pair<int, int> Caret(int id) const;
  int FirstShownLine(int id) const;

  // --- input to the active window
  void Click(int id);                   // a mouse click on the button
  void Focus(int id);                   // a mouse click into the field: focus, no selection
  void Press(Key key);                  // to the focused control, through the dialog manager
  void Type(const std::string& utf8);   // characters typed into the focused control
  void Paste(const std::string& utf8);  // through the clipboard: Ctrl+V in the focused control
  void SysCommand(UINT id);             // a command of the window's system menu
  void CloseBox();                      // a click on the caption's close box

 private:
  friend struct DriverAccess;
  // Runs the next step if the active window is ready for one (driver_steps.cpp).
  void Tick();
  // Per backend: whether the active window is shown and its loop idle, and how to end it.
  bool ActiveIsReady() const;
  void EndActive();

  std::deque<std::function<void()>> steps_;
  bool in_step_ = false;
  bool rescuing_ = false;
};

}  // namespace ui_test

#endif  // HJ212_TESTS_UI_DRIVER_H_
