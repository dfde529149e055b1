// The window's system menu, offered as the dialog's context menu: where and how it opens,
// what it holds, and that a choice arrives as WM_SYSCOMMAND with the entry's id.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "afxwin.h"
#include "dialog_manager/dialog_box.h"
#include "driver.h"
#include "qt_internal.h"
#include "res/resource.h"

namespace qt_backend_test {
namespace {

using ui_test::Driver;
using ui_test::Key;

constexpr UINT kAbout = 0x0010;

// The calculator's template with a system menu entry appended, as the program does; it
// records the system commands it gets and leaves all but its own to the framework.
class MenuDialog : public CDialog {
 public:
  MenuDialog() : CDialog(IDD_CHECKTOOL_DIALOG) {}
  std::vector<UINT> commands;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CMenu* menu = GetSystemMenu(FALSE);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, kAbout, L"&About");
    return TRUE;
  }
  void OnSysCommand(UINT nID, LPARAM lParam) {
    commands.push_back(nID);
    if (nID != kAbout) {
      CDialog::OnSysCommand(nID, lParam);
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MenuDialog, CDialog)
  ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

// Calls `use` with the first menu that pops up within five seconds, from whatever event loop
// runs then (a menu's own, when the menu was opened with exec()).
void WhenMenuOpens(std::function<void(QMenu&)> use) {
  auto* timer = new QTimer;
  const QDeadlineTimer deadline(5000);
  QObject::connect(timer, &QTimer::timeout, [timer, deadline, use] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr && !deadline.hasExpired()) {
      return;
    }
    timer->stop();
    timer->deleteLater();
    if (menu == nullptr) {
      ADD_FAILURE() << "no menu opened";
    } else {
      use(*menu);
    }
  });
  timer->start(5);
}

std::vector<std::string> Entries(const QMenu& menu) {
  std::vector<std::string> entries;
  for (const QAction* action : menu.actions()) {
    entries.push_back(action->isSeparator() ? "-" : action->text().toStdString());
  }
  return entries;
}

// For its lifetime, closes every menu that pops up and keeps its entries.
class MenuWatch {
 public:
  MenuWatch() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        seen.push_back(Entries(*menu));
        menu->close();
      }
    });
    timer_.start(5);
  }
  std::vector<std::vector<std::string>> seen;

 private:
  QTimer timer_;
};

QWidget* Window(const Driver& ui) { return afx_qt::WidgetOf(ui.Active()); }

QPoint CentreOf(const QWidget* window, int id) {
  return afx_qt::DialogOf(afx_qt::HandleOf(const_cast<QWidget*>(window)))
      ->Control(id)
      ->geometry()
      .center();
}

QPoint CentreOfStatic(const QWidget* window, const QString& text) {
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->text() == text) {
      return label->geometry().center();
    }
  }
  ADD_FAILURE() << "no static text " << text.toStdString();
  return {};
}

void RightClick(QWidget* window, QPoint where) {
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, Qt::NoModifier, where);
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

struct OpenCase {
  const char* name;
  void (*open)(QWidget* window);
};

class SystemMenuOpens : public ::testing::TestWithParam<OpenCase> {};

TEST_P(SystemMenuOpens, WithThePlatformsEntriesAndTheProgramsAndDeliversTheChoice) {
  MenuDialog dialog;
  std::vector<std::string> entries;
  Driver ui;
  ui.Then([&] {
      WhenMenuOpens([&](QMenu& menu) {
        entries = Entries(menu);
        QTest::keyClick(&menu, 'a');
      });
      GetParam().open(Window(ui));
    }).Then([&] {
    EXPECT_EQ(dialog.commands, std::vector<UINT>{kAbout});
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(entries, (std::vector<std::string>{"&Move", "&Close", "-", "&About"}));
}

INSTANTIATE_TEST_SUITE_P(
    ContextMenu, SystemMenuOpens,
    ::testing::Values(
        OpenCase{"RightClickOnTheBackground", [](QWidget* w) { RightClick(w, QPoint(3, 3)); }},
        OpenCase{"RightClickOnAStaticText",
                 [](QWidget* w) { RightClick(w, CentreOfStatic(w, QStringLiteral("CRC结果"))); }},
        OpenCase{"ShiftF10", [](QWidget*) { PressKey(Qt::Key_F10, Qt::ShiftModifier); }},
        OpenCase{"MenuKey", [](QWidget*) { PressKey(Qt::Key_Menu, Qt::NoModifier); }}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

struct ChoiceCase {
  const char* name;
  char key;  // the entry's access key, or 0 for Esc
  std::vector<UINT> commands;
  bool ends;
};

class SystemMenuChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SystemMenuChoice, ArrivesAsItsSystemCommand) {
  MenuDialog dialog;
  Driver ui;
  ui.Then([&] {
    WhenMenuOpens([&](QMenu& menu) {
      if (GetParam().key == 0) {
        QTest::keyClick(&menu, Qt::Key_Escape);
      } else {
        QTest::keyClick(&menu, GetParam().key);
      }
    });
    RightClick(Window(ui), QPoint(3, 3));
  });
  if (!GetParam().ends) {
    ui.Then([&] { ui.Press(Key::kEscape); });
  }
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.commands, GetParam().commands);
}

INSTANTIATE_TEST_SUITE_P(ContextMenu, SystemMenuChoice,
                         ::testing::Values(ChoiceCase{"Move", 'm', {SC_MOVE}, false},
                                           ChoiceCase{"CloseEndsTheDialog", 'c', {SC_CLOSE}, true},
                                           ChoiceCase{"About", 'a', {kAbout}, false},
                                           ChoiceCase{"DismissedWithEscape", 0, {}, false}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) {
                           return std::string(info.param.name);
                         });

// Where the platform offers no system menu: a button has no menu, an edit its own.
struct ElsewhereCase {
  const char* name;
  void (*open)(QWidget* window);
  bool edit_menu;
};

class NoSystemMenu : public ::testing::TestWithParam<ElsewhereCase> {};

TEST_P(NoSystemMenu, OnAButtonOrInAnEdit) {
  MenuDialog dialog;
  MenuWatch menus;
  Driver ui;
  ui.Then([&] { GetParam().open(Window(ui)); }).Then([&] { ui.Press(Key::kEscape); });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  ASSERT_EQ(menus.seen.size(), GetParam().edit_menu ? 1u : 0u);
  if (GetParam().edit_menu) {
    EXPECT_EQ(std::count(menus.seen[0].begin(), menus.seen[0].end(), "&About"), 0);
  }
  EXPECT_TRUE(dialog.commands.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ContextMenu, NoSystemMenu,
    ::testing::Values(
        ElsewhereCase{"RightClickOnAButton",
                      [](QWidget* w) { RightClick(w, CentreOf(w, IDCANCEL)); }, false},
        ElsewhereCase{"RightClickInTheInput",
                      [](QWidget* w) { RightClick(w, CentreOf(w, IDC_INPUT)); }, true},
        ElsewhereCase{"ShiftF10InTheInput",
                      [](QWidget* w) {
                        afx_qt::DialogOf(afx_qt::HandleOf(w))->Control(IDC_INPUT)->setFocus();
                        PressKey(Qt::Key_F10, Qt::ShiftModifier);
                      },
                      true}),
    [](const ::testing::TestParamInfo<ElsewhereCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace qt_backend_test
