// Resource identifiers of the program, shared by the code and the resource script.
#ifndef HJ212_UI_RES_RESOURCE_H_
#define HJ212_UI_RES_RESOURCE_H_

// Dialogs
#define IDD_ABOUTBOX 100
#define IDD_CHECKTOOL_DIALOG 102

// Strings
#define IDS_ABOUTBOX 101

// Icons
#define IDR_MAINFRAME 128

// Controls
#define IDC_STATIC (-1)
#define IDC_INPUT 1000
#define IDC_RESULT 1001

// System-menu commands (the low four bits are the platform's)
#define IDM_ABOUTBOX 0x0010

#endif  // HJ212_UI_RES_RESOURCE_H_
