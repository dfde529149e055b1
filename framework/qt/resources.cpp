// The Qt backend: the program's resources, from its embedded compiled resource file. See
// backend.h and res/compiled_resources.h.
#include "backend.h"

#include <map>

#include "compiled_resources.h"
#include "dialog_manager/icon_images.h"
#include "qt_internal.h"

namespace afx_backend {

// Each icon is made once and shared, as the platform shares a module's icons: it is never
// released. Nor is the map: destroyed at exit, after the QApplication, its pixmaps would be
// released when Qt can no longer release them.
HICON LoadIconResource(UINT id) {
  static auto& icons = *new std::map<UINT, QIcon>;
  auto found = icons.find(id);
  if (found == icons.end()) {
    QIcon icon = id > 0xFFFF ? QIcon()
                             : afx_qt::IconFromGroup(afx_res::ProgramResources(),
                                                     static_cast<std::uint16_t>(id));
    if (icon.isNull()) {
      return nullptr;
    }
    found = icons.emplace(id, std::move(icon)).first;
  }
  return afx_qt::HandleOf(&found->second);
}

bool LoadStringResource(UINT id, std::wstring& text) {
  return afx_res::ProgramResources().LoadString(id, text);
}

}  // namespace afx_backend
