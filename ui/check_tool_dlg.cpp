#include "check_tool_dlg.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "about_dlg.h"
#include "hj212/crc16.h"

BEGIN_MESSAGE_MAP(CCheckToolDlg, CDialog)
  ON_WM_SYSCOMMAND()
  ON_WM_PAINT()
  ON_WM_QUERYDRAGICON()
  ON_BN_CLICKED(IDOK, &CCheckToolDlg::OnBnClickedOk)
END_MESSAGE_MAP()

CCheckToolDlg::CCheckToolDlg(CWnd* pParent)
    : CDialog(IDD_CHECKTOOL_DIALOG, pParent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)) {}

void CCheckToolDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_INPUT, m_strInput);
  DDX_Text(pDX, IDC_RESULT, m_strResult);
}

BOOL CCheckToolDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  // The About entry goes last in the system menu, below a separator.
  if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
    CStringW strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    if (!strAboutMenu.IsEmpty()) {
      pSysMenu->AppendMenu(MF_SEPARATOR);
      pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
    }
  }

  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);

  // The edit control's default limit (30,000 characters on some systems) would cut a long
  // paste and show the value of a text the user never gave: lift it to the maximum.
  SendDlgItemMessage(IDC_INPUT, EM_SETLIMITTEXT, 0, 0);

  return TRUE;  // the focus goes to the first control with a tab stop: 计算
}

void CCheckToolDlg::OnSysCommand(UINT nID, LPARAM lParam) {
  if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
    CAboutDlg dlgAbout;
    dlgAbout.DoModal();
  } else {
    CDialog::OnSysCommand(nID, lParam);
  }
}

// Draws the icon when the window is minimized.
void CCheckToolDlg::OnPaint() {
  if (IsIconic()) {
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect rect;
    GetClientRect(&rect);
    const int x = (rect.Width() - cxIcon + 1) / 2;
    const int y = (rect.Height() - cyIcon + 1) / 2;

    dc.DrawIcon(x, y, m_hIcon);
  } else {
    CDialog::OnPaint();
  }
}

HCURSOR CCheckToolDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CCheckToolDlg::OnBnClickedOk() {
  if (!UpdateData(TRUE)) {
    // The input holds a character the code page cannot represent, and the exchange has told
    // the user which. Show no value rather than that of a text the user did not type, and
    // leave the input as it is.
    m_strResult.Empty();
    SetDlgItemText(IDC_RESULT, m_strResult);
    return;
  }

  CString strInput = m_strInput;
  char result[255] = {};
  const char* buffer = strInput.GetBuffer();
  const auto length = static_cast<std::uint32_t>(std::strlen(buffer));
  const std::uint16_t value = Hj212Crc16(reinterpret_cast<const std::uint8_t*>(buffer), length);
  std::snprintf(result, sizeof result, "%04X", static_cast<unsigned>(value));
  strInput.ReleaseBuffer();

  m_strResult = result;
  UpdateData(FALSE);
}
