#include "dialog_from_template.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "backend.h"
#include "dialog_font.h"
#include "dialog_units.h"
#include "multi_line_edit.h"
#include "qt_internal.h"

namespace afx_qt {

namespace {

using afx_res::DialogItemTemplate;
using afx_res::DialogTemplate;

// Window styles.
constexpr std::uint32_t kWsVisible = 0x10000000;
constexpr std::uint32_t kWsDisabled = 0x08000000;
constexpr std::uint32_t kWsBorder = 0x00800000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsHScroll = 0x00100000;
constexpr std::uint32_t kWsVScroll = 0x00200000;
constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kWsExClientEdge = 0x00000200;
constexpr std::uint32_t kWsExAppWindow = 0x00040000;
// Control styles (the low 16 bits).
constexpr std::uint32_t kBsTypeMask = 0x000F;
constexpr std::uint32_t kBsPushButton = 0x0000;
constexpr std::uint32_t kBsDefPushButton = 0x0001;
constexpr std::uint32_t kEsMultiline = 0x0004;
constexpr std::uint32_t kEsAutoVScroll = 0x0040;
constexpr std::uint32_t kEsAutoHScroll = 0x0080;
constexpr std::uint32_t kEsReadOnly = 0x0800;
constexpr std::uint32_t kSsTypeMask = 0x001F;
constexpr std::uint32_t kSsLeft = 0x0000;
constexpr std::uint32_t kSsIcon = 0x0003;
constexpr std::uint32_t kSsNoPrefix = 0x0080;

bool IsClass(const DialogItemTemplate& item, std::uint16_t ordinal, const wchar_t* name) {
  if (item.window_class.is_ordinal) {
    return item.window_class.ordinal == ordinal;
  }
  return ToQString(item.window_class.text)
             .compare(QString::fromWCharArray(name), Qt::CaseInsensitive) == 0;
}

QString Title(const DialogItemTemplate& item) {
  return item.title.is_ordinal ? QString() : ToQString(item.title.text);
}

QWidget* CreateButton(const DialogItemTemplate& item, DialogBox& window) {
  const std::uint32_t type = item.style & kBsTypeMask;
  if ((item.style & 0xFFFF & ~kBsTypeMask) != 0 ||
      (type != kBsPushButton && type != kBsDefPushButton)) {
    return nullptr;
  }
  auto* button = new QPushButton(Title(item), &window);
  // As on the platform, a push button is the default one while it has the focus.
  button->setAutoDefault(true);
  if (type == kBsDefPushButton) {
    button->setDefault(true);
    window.SetDefaultId(item.id);
  }
  return button;
}

QWidget* CreateEdit(const DialogItemTemplate& item, DialogBox& window) {
  constexpr std::uint32_t kKnown = kEsMultiline | kEsAutoVScroll | kEsAutoHScroll | kEsReadOnly;
  if ((item.style & 0xFFFF & ~kKnown) != 0) {
    return nullptr;
  }
  const bool framed = (item.style & kWsBorder) || (item.ex_style & kWsExClientEdge);
  const bool read_only = item.style & kEsReadOnly;
  if (!(item.style & kEsMultiline)) {
    auto* edit = new QLineEdit(Title(item), &window);
    edit->setReadOnly(read_only);
    edit->setFrame(framed);
    if (read_only) {
      // The platform paints a read-only edit in the dialog's colour, so that nobody tries to
      // type into it; Qt's styles paint it like any other.
      QPalette palette = edit->palette();
      palette.setColor(QPalette::Base, palette.color(QPalette::Window));
      edit->setPalette(palette);
    }
    return edit;
  }
  // A QPlainTextEdit scrolls to the caret and takes any number of lines, as the platform's
  // edit does with ES_AUTOVSCROLL, which the program's input field has. Without it the
  // platform's edit takes no more lines than it shows; that refusal is not reproduced.
  auto* edit = new MultiLineEdit(Title(item), &window);
  edit->setReadOnly(read_only);
  edit->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
  // The platform wraps a multi-line edit's lines unless it scrolls sideways.
  edit->setLineWrapMode((item.style & (kEsAutoHScroll | kWsHScroll)) ? QPlainTextEdit::NoWrap
                                                                     : QPlainTextEdit::WidgetWidth);
  edit->setHorizontalScrollBarPolicy((item.style & kWsHScroll) ? Qt::ScrollBarAlwaysOn
                                                               : Qt::ScrollBarAlwaysOff);
  edit->setVerticalScrollBarPolicy((item.style & kWsVScroll) ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
  edit->setTabChangesFocus(true);
  return edit;
}

QWidget* CreateStatic(const DialogItemTemplate& item, DialogBox& window, QRect& geometry) {
  const std::uint32_t type = item.style & kSsTypeMask;
  if ((item.style & 0xFFFF & ~(kSsTypeMask | kSsNoPrefix)) != 0) {
    return nullptr;
  }
  auto* label = new QLabel(&window);
  if (type == kSsLeft) {
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setText(Title(item));
    return label;
  }
  HICON icon = item.title.is_ordinal ? afx_backend::LoadIconResource(item.title.ordinal) : nullptr;
  if (type != kSsIcon || icon == nullptr) {
    delete label;
    return nullptr;
  }
  // The platform sizes an icon control to the icon, whatever the template says.
  const int side = afx_backend::SystemMetric(SM_CXICON);
  geometry.setSize(QSize(side, side));
  label->setPixmap(IconOf(icon)->pixmap(side, side));
  return label;
}

QWidget* CreateControl(const DialogItemTemplate& item, DialogBox& window, QRect& geometry) {
  if (IsClass(item, afx_res::kButtonClass, L"Button")) {
    return CreateButton(item, window);
  }
  if (IsClass(item, afx_res::kEditClass, L"Edit")) {
    return CreateEdit(item, window);
  }
  if (IsClass(item, afx_res::kStaticClass, L"Static")) {
    return CreateStatic(item, window, geometry);
  }
  return nullptr;
}

Qt::FocusPolicy FocusPolicy(const DialogItemTemplate& item, const QWidget& control) {
  if (qobject_cast<const QLabel*>(&control) != nullptr) {
    return Qt::NoFocus;
  }
  return (item.style & kWsTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

Qt::WindowFlags WindowFlags(const DialogTemplate& tmpl) {
  // WS_EX_APPWINDOW: a window of its own in the task bar, not a transient dialog.
  Qt::WindowFlags flags = (tmpl.ex_style & kWsExAppWindow) ? Qt::Window : Qt::Dialog;
  // A modal frame: a caption, a close box with WS_SYSMENU, no minimize or maximize box, and no
  // resizing. On X11 that becomes Motif hints without those two buttons and size hints of one
  // size (setFixedSize); a window manager may show its buttons all the same (openbox 3.6
  // does, whatever a window asks, and its maximize button then does nothing).
  flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
  if (tmpl.style & kWsSysMenu) {
    flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  }
  return flags;
}

}  // namespace

std::unique_ptr<DialogBox> CreateDialogBox(afx_backend::WindowObject& dialog,
                                           const DialogTemplate& tmpl, QWidget* owner) {
  auto window = std::make_unique<DialogBox>(dialog, owner, (tmpl.style & kWsSysMenu) != 0);
  window->setWindowFlags(WindowFlags(tmpl));
  window->setWindowTitle(ToQString(tmpl.caption));
  window->setFont(TemplateFont(tmpl));
  const BaseUnits units = MeasureBaseUnits(window->font());
  window->setFixedSize(ToPixels(units, 0, 0, tmpl.cx, tmpl.cy).size());
  for (const DialogItemTemplate& item : tmpl.items) {
    QRect geometry = ToPixels(units, item.x, item.y, item.cx, item.cy);
    QWidget* control = CreateControl(item, *window, geometry);
    if (control == nullptr) {
      return nullptr;
    }
    control->setGeometry(geometry);
    control->setFocusPolicy(FocusPolicy(item, *control));
    control->setEnabled(!(item.style & kWsDisabled));
    control->setVisible(item.style & kWsVisible);
    window->AddControl(item.id, control);
  }
  return window;
}

}  // namespace afx_qt
