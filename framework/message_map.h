// Static message maps: a flat table per class, one line per message, each naming its handler.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//     ON_WM_PAINT()
//     ON_BN_CLICKED(IDOK, &CMyDlg::OnBnClickedOk)
//   END_MESSAGE_MAP()
//
// Each entry holds a small function that casts the target to the map's class and calls the
// handler with the message's parameters unpacked. A class's map links to its base class's
// map, and dispatch (CCmdTarget::FindEntry) walks that chain from the most derived class.
#ifndef HJ212_FRAMEWORK_MESSAGE_MAP_H_
#define HJ212_FRAMEWORK_MESSAGE_MAP_H_

#include "win_types.h"

class CCmdTarget;

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;  // WM_COMMAND only: the notification code
  UINT nID;    // WM_COMMAND only: the command or control id
  LRESULT (*pfn)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;  // ends with an entry whose pfn is null
};

// Laid out by hand: clang-format would break the macros' layout.
// clang-format off
#define DECLARE_MESSAGE_MAP()                                                         \
 protected:                                                                           \
  static const AFX_MSGMAP* GetThisMessageMap();                                       \
  const AFX_MSGMAP* GetMessageMap() const override;                                   \
                                                                                      \
 private:

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }   \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {                                   \
    using ThisClass [[maybe_unused]] = theClass;                                      \
    using TheBaseClass = baseClass;                                                   \
    static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                             \
      {0, 0, 0, nullptr}                                                              \
    };                                                                                \
    static const AFX_MSGMAP map = {&TheBaseClass::GetThisMessageMap, entries};        \
    return &map;                                                                      \
  }

// An entry's function: runs `call` with `self`, the target as the map's class.
#define AFX_HANDLER(call)                                                             \
  [](CCmdTarget* target, WPARAM wParam, LPARAM lParam) -> LRESULT {                   \
    auto* self = static_cast<ThisClass*>(target);                                     \
    static_cast<void>(wParam);                                                        \
    static_cast<void>(lParam);                                                        \
    call;                                                                             \
  }

// The entries. Above each, the handler it calls, as the map's class declares it.

// void OnCommand()
// Command `id`: a menu entry's, or a button's click (BN_CLICKED, 0, is also a menu's code).
#define ON_COMMAND(id, memberFxn)                                                     \
  {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id),                                     \
   AFX_HANDLER((self->*(memberFxn))(); return 0)},

// void OnBnClicked()
#define ON_BN_CLICKED(id, memberFxn) ON_COMMAND(id, memberFxn)

// LRESULT OnMessage(WPARAM wParam, LPARAM lParam)
#define ON_MESSAGE(message, memberFxn)                                                \
  {message, 0, 0, AFX_HANDLER(return (self->*(memberFxn))(wParam, lParam))},

// void OnPaint()
#define ON_WM_PAINT()                                                                 \
  {WM_PAINT, 0, 0, AFX_HANDLER(self->OnPaint(); return 0)},

// HCURSOR OnQueryDragIcon()
#define ON_WM_QUERYDRAGICON()                                                         \
  {WM_QUERYDRAGICON, 0, 0,                                                            \
   AFX_HANDLER(return reinterpret_cast<LRESULT>(self->OnQueryDragIcon()))},

// void OnSysCommand(UINT nID, LPARAM lParam)
#define ON_WM_SYSCOMMAND()                                                            \
  {WM_SYSCOMMAND, 0, 0,                                                               \
   AFX_HANDLER(self->OnSysCommand(static_cast<UINT>(wParam), lParam); return 0)},
// clang-format on

#endif  // HJ212_FRAMEWORK_MESSAGE_MAP_H_
