// The calculator dialog: what it computes, how the user gets it to, and how it ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calculator.h"
#include "driver.h"
#include "hj212/crc16.h"
#include "log_lines.h"

namespace ui_test {
namespace {

// Lines "row 0" to "row <count - 1>", each but the last ended by CR LF.
std::string Rows(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += (i > 0 ? "\r\n" : "") + std::string("row ") + std::to_string(i);
  }
  return text;
}

std::string ValueOf(const std::string& text) {
  const std::uint16_t value = Hj212Crc16(reinterpret_cast<const std::uint8_t*>(text.data()),
                                         static_cast<std::uint32_t>(text.size()));
  char digits[5];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(value));
  return digits;
}

struct TextCase {
  const char* name;
  const char* text;  // pasted into the input field
  const char* value;
  // Whether the field then holds the text as pasted; a pasted LF alone the Windows edit keeps
  // and the Qt field makes CR LF of.
  bool held_as_pasted = true;
};

class ComputedValue : public ::testing::TestWithParam<TextCase> {};

TEST_P(ComputedValue, IsThatOfTheWholeTextAsTheFieldHoldsIt) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste(GetParam().text);
    })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), GetParam().value);
        if (GetParam().held_as_pasted) {
          EXPECT_EQ(ui.Text(IDC_INPUT), GetParam().text);
        }
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, ComputedValue,
    ::testing::Values(TextCase{"Empty", "", "0000"}, TextCase{"Abc", "abc", "D701"},
                      TextCase{"Capitals", "ABC", "6E80"}, TextCase{"Digits", "123456789", "2F80"},
                      TextCase{"TrailingSpaceCounts", "abc ", "8641"},
                      TextCase{"LineBreakCountsAsCrLf", "abc\r\n", "ACC1"},
                      // A text copied from a Linux terminal: each LF counts as CR LF on both
                      // systems. (The Windows edit kept it, and counted it, as it came: Wine's
                      // X11 clipboard makes CR LF of it, a Windows one does not.)
                      TextCase{"RegressionLinuxLineBreaksCountAsCrLf", "ab\ncd\n", "0780", false},
                      TextCase{"RegressionLinuxEmptyLinesCountAsCrLf", "\n\nab", "6C00", false},
                      TextCase{"RegressionLinuxBreaksAmongCrLf", "ab\r\ncd\nef\r\n", "2700", false},
                      TextCase{"HjPacketSegment", "QN=20160801085857223;ST=32;CN=1062;PW=100000",
                               "1100"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// Where the focus is when Enter is pressed: every place but 退出 computes, and the framework
// leaves the focus there. (In the input field it is the platform's multi-line edit that takes
// Enter, and without ES_WANTRETURN it moves the focus to the default button before it presses
// it, under Wine as on Windows; the Linux program keeps the focus in the field:
// tests/framework/qt.)
class EnterComputes : public ::testing::TestWithParam<int> {};

TEST_P(EnterComputes, AndTheDialogStaysOpen) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Type("abc");
    })
      .Then([&] {
        ui.Focus(GetParam());
        ui.Press(Key::kEnter);
      })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), "D701");
        EXPECT_EQ(ui.Text(IDC_INPUT), "abc") << "Enter must not reach the input as a line break";
        if (GetParam() != IDC_INPUT) {
          EXPECT_EQ(ui.FocusedId(), GetParam());
        }
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Calculator, EnterComputes, ::testing::Values(IDC_INPUT, IDC_RESULT, IDOK),
                         [](const ::testing::TestParamInfo<int>& info) {
                           switch (info.param) {
                             case IDC_INPUT:
                               return std::string("FromTheInputField");
                             case IDC_RESULT:
                               return std::string("FromTheResultField");
                             default:
                               return std::string("OnTheComputeButton");
                           }
                         });

TEST(Calculator, EnterOnTheExitButtonEndsTheDialog) {
  Driver ui;
  ui.Then([&] { ui.Press(Key::kTab); }).Then([&] {
    ASSERT_EQ(ui.FocusedId(), IDCANCEL);
    ui.Press(Key::kEnter);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

TEST(Calculator, CtrlEnterTypesALineBreakThatCounts) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Type("abc");
    })
      .Then([&] { ui.Press(Key::kCtrlEnter); })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_INPUT), "abc\r\n");
        ui.Click(IDOK);
      })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), "ACC1");
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

TEST(Calculator, PressingTwiceGivesTheSameValueAndLeavesTheInputAsItWas) {
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste("abc\r\n123 ");
    })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_INPUT), "abc\r\n123 ");
        EXPECT_EQ(ui.Text(IDC_RESULT), "A781");
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// The compute command never changes the input, but every press set the field's text again:
// the caret and the view went back to the start (and a pasted log took a second to lay out).
TEST(Calculator, RegressionComputeSetsTheUnchangedInputAgain) {
  Driver ui;
  std::pair<int, int> caret;
  int first_shown = 0;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste(Rows(20));
    })
      .Then([&] {
        caret = ui.Caret(IDC_INPUT);
        first_shown = ui.FirstShownLine(IDC_INPUT);
        ASSERT_EQ(caret, std::make_pair(19, 6));
        ASSERT_GT(first_shown, 0);
        ui.Click(IDOK);
      })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), "EE01");
        EXPECT_EQ(ui.Caret(IDC_INPUT), caret);
        EXPECT_EQ(ui.FirstShownLine(IDC_INPUT), first_shown);
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

TEST(Calculator, ResultFieldIsOverwrittenOnEveryPressAndCannotBeEdited) {
  Driver ui;
  ui.Then([&] {
      EXPECT_TRUE(ui.IsReadOnly(IDC_RESULT));
      ui.Focus(IDC_INPUT);
      ui.Type("abc");
    })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        ui.Focus(IDC_RESULT);
        ui.Type("x");
        ui.Paste("FFFF");
      })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), "D701");
        ui.Focus(IDC_INPUT);
        ui.Type("d");
      })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), "B541");
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// The input field's default text limit (30,000 characters under Wine) would cut a long paste
// and the value shown would be that of a text the user never gave.
TEST(Calculator, RegressionEditDefaultLimitCutsALongPaste) {
  const std::string text(150'000, 'a');
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste(text + "b");
    })
      .Then([&] { ui.Click(IDOK); })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_INPUT).size(), text.size() + 1);
        EXPECT_EQ(ui.Text(IDC_RESULT), "A9C1")
            << "FF01 is the value of the first 30,000 characters";
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

struct PasteCase {
  const char* name;
  std::string (*text)();
};

// A multi-line edit that does not scroll down by itself (no ES_AUTOVSCROLL) takes no more
// lines than it shows: a longer paste was thrown away whole, and 0000, the value of the empty
// field, was shown for it.
class ManyLinePaste : public ::testing::TestWithParam<PasteCase> {};

TEST_P(ManyLinePaste, RegressionLinesBeyondTheFieldThrowThePasteAway) {
  const std::string text = GetParam().text();
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste(text);
    })
      .Then([&] { ui.Press(Key::kEnter); })
      .Then([&] {
        const std::string kept = ui.Text(IDC_INPUT);
        EXPECT_TRUE(kept == text) << kept.size() << " of " << text.size() << " bytes kept";
        EXPECT_EQ(ui.Text(IDC_RESULT), ValueOf(text));
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, ManyLinePaste,
    ::testing::Values(PasteCase{"TwentyLines", [] { return Rows(20); }},
                      PasteCase{"OneMebibyteOfLogLines", [] { return LogLines(1 << 20); }}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.name); });

// The same limit refused a line break typed below the last line the field shows.
TEST(Calculator, RegressionCtrlEnterBelowTheLastShownLineIsRefused) {
  const std::string text = Rows(7);
  Driver ui;
  ui.Then([&] {
      ui.Focus(IDC_INPUT);
      ui.Paste(text);
    })
      .Then([&] { ui.Press(Key::kCtrlEnter); })
      .Then([&] { ui.Type("row 7"); })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_INPUT), Rows(8));
        ui.Press(Key::kEnter);
      })
      .Then([&] {
        EXPECT_EQ(ui.Text(IDC_RESULT), "B041");
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

TEST(Calculator, FocusStartsOnTheComputeButton) {
  Driver ui;
  ui.Then([&] {
    EXPECT_EQ(ui.FocusedId(), IDOK);
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// Template order, the static labels left out; the read-only result field keeps its tab stop.
TEST(Calculator, TabAndShiftTabFollowTheTemplateOrder) {
  const std::vector<int> forward = {IDCANCEL, IDC_INPUT, IDC_RESULT, IDOK};
  const std::vector<int> backward = {IDC_RESULT, IDC_INPUT, IDCANCEL, IDOK};
  std::vector<int> seen_forward;
  std::vector<int> seen_backward;
  Driver ui;
  for (std::size_t i = 0; i < forward.size(); ++i) {
    ui.Then([&] { ui.Press(Key::kTab); }).Then([&] { seen_forward.push_back(ui.FocusedId()); });
  }
  for (std::size_t i = 0; i < backward.size(); ++i) {
    ui.Then([&] { ui.Press(Key::kShiftTab); }).Then([&] {
      seen_backward.push_back(ui.FocusedId());
    });
  }
  ui.Then([&] { ui.Press(Key::kEscape); });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
  EXPECT_EQ(seen_forward, forward);
  EXPECT_EQ(seen_backward, backward);
}

TEST(Calculator, CarriesTheApplicationIconBigAndSmall) {
  Driver ui;
  ui.Then([&] {
    HICON icon = theApp.LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(ui.Icon(ICON_BIG), icon);
    EXPECT_EQ(ui.Icon(ICON_SMALL), icon);
    ui.Press(Key::kEscape);
  });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

// The four ways to close, all ending the modal run with IDCANCEL.
struct CloseCase {
  const char* name;
  void (*close)(Driver& ui);
};

class Closing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(Closing, EndsTheDialogWithCancel) {
  Driver ui;
  ui.Then([&] { GetParam().close(ui); });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(
    Calculator, Closing,
    ::testing::Values(CloseCase{"ExitButton", [](Driver& ui) { ui.Click(IDCANCEL); }},
                      CloseCase{"Escape", [](Driver& ui) { ui.Press(Key::kEscape); }},
                      CloseCase{"CloseBox", [](Driver& ui) { ui.CloseBox(); }},
                      CloseCase{"SystemMenuClose", [](Driver& ui) { ui.SysCommand(SC_CLOSE); }}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST(Calculator, F1SaysThatHelpCouldNotBeLaunchedAndTheDialogStays) {
  Driver ui;
  HWND calculator = nullptr;
  ui.Then([&] {
      calculator = ui.Active();
      ui.Press(Key::kF1);
    })
      .Then([&] {
        EXPECT_NE(ui.Active(), calculator);
        EXPECT_EQ(ui.MessageText(), "Failed to launch help.");
        ui.Click(IDOK);
      })
      .Then([&] {
        EXPECT_EQ(ui.Active(), calculator);
        ui.Press(Key::kEscape);
      });
  EXPECT_EQ(RunCalculator(), IDCANCEL);
}

}  // namespace
}  // namespace ui_test
