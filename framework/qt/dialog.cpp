// The Qt backend: modal dialogs from the program's dialog templates. See backend.h.
#include "backend.h"

#include "dialog_template.h"
#include "qt_internal.h"
#include "template_widgets.h"

namespace afx_backend {

// Centring is QDialog's: when first shown, a dialog that nobody moved is centred over its
// owner, or in the work area of the screen when it has none.
INT_PTR RunModal(CDialog& dialog, HWND owner) {
  afx_qt::ByteRange data;
  afx_qt::DialogTemplate tmpl;
  if (dialog.TemplateId() > 0xFFFF ||
      !afx_qt::ProgramResources().Find(afx_qt::kRtDialog,
                                       static_cast<std::uint16_t>(dialog.TemplateId()), data) ||
      !afx_qt::ParseDialogTemplate(data, tmpl)) {
    return -1;
  }
  std::unique_ptr<afx_qt::DialogWindow> window =
      afx_qt::CreateDialogWindow(dialog, tmpl, afx_qt::WidgetOf(owner));
  if (window == nullptr) {
    return -1;
  }
  dialog.m_hWnd = afx_qt::HandleOf(window.get());
  if (dialog.HandleInitDialog()) {
    window->FocusFirstTabStop();
  }
  // exec() shows the window even without WS_VISIBLE, as the platform's modal loop does.
  if (!window->Ended()) {
    window->exec();
  }
  const INT_PTR result = window->result();
  window.reset();
  dialog.m_hWnd = nullptr;
  afx_qt::ReturnActivation(afx_qt::WidgetOf(owner));
  return result;
}

void EndModal(HWND dialog, int result) {
  if (afx_qt::DialogWindow* window = afx_qt::DialogOf(dialog)) {
    window->End(result);
  }
}

}  // namespace afx_backend
