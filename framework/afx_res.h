// Resource identifiers that belong to the framework itself. The program's resource script
// defines these strings, so that every user-visible text of the program stands in one place.
// Plain macros: the resource compiler reads this file too.
#ifndef HJ212_FRAMEWORK_AFX_RES_H_
#define HJ212_FRAMEWORK_AFX_RES_H_

// The program's name, which titles its message boxes; without it, its file's name does.
#define AFX_IDS_APP_TITLE 0xE000

// The standard Help command; F1 in a dialog sends it.
#define ID_HELP 0xE146

// Help topics of dialogs: this plus the dialog's template id.
#define HID_BASE_RESOURCE 0x20000

// The message for memory exhausted while a handler ran.
#define AFX_IDP_FAILED_MEMORY_ALLOC 0xF106

// "Failed to launch help."
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 0xF107
// The text exchange's messages for a character the code page cannot represent. Placeholders:
// %1 line, %2 column (both from 1), %3 the character, %4 its code point as U+XXXX, %5 the
// code page's name; in the second, for a character that would not show as itself, %3 its code
// point and %4 the code page's name.
#define AFX_IDP_PARSE_UNREPRESENTABLE 0xF140
#define AFX_IDP_PARSE_UNREPRESENTABLE_CODE 0xF141
// The code page's name in those messages: the system's ANSI code page on Windows, GBK where
// the framework always uses that one.
#define AFX_IDS_SYSTEM_CODE_PAGE 0xF142
#define AFX_IDS_GBK_CODE_PAGE 0xF143

#endif  // HJ212_FRAMEWORK_AFX_RES_H_
