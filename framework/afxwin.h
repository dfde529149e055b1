// The framework's public interface, which the dialogs include. Backend-neutral: no platform
// header is included here or below.
#ifndef HJ212_FRAMEWORK_AFXWIN_H_
#define HJ212_FRAMEWORK_AFXWIN_H_

#include "afx_res.h"
#include "cstring.h"
#include "data_exchange.h"
#include "dialog.h"
#include "menu.h"
#include "paint_dc.h"
#include "win_app.h"
#include "win_types.h"
#include "wnd.h"

#endif  // HJ212_FRAMEWORK_AFXWIN_H_
