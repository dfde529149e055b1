// The root of every object with a message map: the application object and the windows.
#ifndef HJ212_FRAMEWORK_CMD_TARGET_H_
#define HJ212_FRAMEWORK_CMD_TARGET_H_

#include "message_map.h"

class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  // Runs the handler that this object's map chain has for the command; FALSE if none.
  BOOL OnCmdMsg(UINT nID, UINT nCode);

 protected:
  // The entry for `message` (and, for WM_COMMAND, `nCode` and `nID`), or null.
  const AFX_MSGMAP_ENTRY* FindEntry(UINT message, UINT nCode, UINT nID) const;

  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

#endif  // HJ212_FRAMEWORK_CMD_TARGET_H_
