// The Qt backend: modal dialogs from the program's dialog templates. See backend.h.
#include "backend.h"

#include "compiled_resources.h"
#include "dialog_manager/dialog_from_template.h"
#include "dialog_template.h"
#include "qt_internal.h"

namespace afx_backend {

// Centring is QDialog's: when first shown, a dialog that nobody moved is centred over its
// owner, or in the work area of the screen when it has none.
INT_PTR RunModal(UINT template_id, WindowObject& dialog, HWND owner) {
  afx_res::ByteRange data;
  afx_res::DialogTemplate tmpl;
  if (template_id > 0xFFFF ||
      !afx_res::ProgramResources().Find(afx_res::kRtDialog, static_cast<std::uint16_t>(template_id),
                                        data) ||
      !afx_res::ParseDialogTemplate(data, tmpl)) {
    return -1;
  }
  std::unique_ptr<afx_qt::DialogBox> window =
      afx_qt::CreateDialogBox(dialog, tmpl, afx_qt::WidgetOf(owner));
  if (window == nullptr) {
    return -1;
  }
  dialog.Attach(afx_qt::HandleOf(window.get()));
  if (window->Deliver(WM_INITDIALOG, 0, 0) != 0) {
    window->FocusFirstTabStop();
  }
  // exec() shows the window even without WS_VISIBLE, as the platform's modal loop does.
  if (!window->Ended()) {
    window->exec();
  }
  const INT_PTR result = window->result();
  window.reset();
  dialog.Detach();
  afx_qt::ReturnActivation(afx_qt::WidgetOf(owner));
  return result;
}

void EndModal(HWND dialog, int result) {
  if (afx_qt::DialogBox* window = afx_qt::DialogOf(dialog)) {
    window->End(result);
  }
}

}  // namespace afx_backend
