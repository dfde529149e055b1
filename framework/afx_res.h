// Resource identifiers that belong to the framework itself. The program's resource script
// defines these strings, so that every user-visible text of the program stands in one place.
// Plain macros: the resource compiler reads this file too.
#ifndef HJ212_FRAMEWORK_AFX_RES_H_
#define HJ212_FRAMEWORK_AFX_RES_H_

// The standard Help command; F1 in a dialog sends it.
#define ID_HELP 0xE146

// Help topics of dialogs: this plus the dialog's template id.
#define HID_BASE_RESOURCE 0x20000

// The message for memory exhausted while a handler ran.
#define AFX_IDP_FAILED_MEMORY_ALLOC 0xF106

// "Failed to launch help."
#define AFX_IDP_FAILED_TO_LAUNCH_HELP 0xF107
// The text exchange's message for a character the code page cannot represent. Placeholders:
// %1 line, %2 column (both from 1), %3 the character, %4 its code point as U+XXXX.
#define AFX_IDP_PARSE_UNREPRESENTABLE 0xF140

#endif  // HJ212_FRAMEWORK_AFX_RES_H_
