// Wide strings (the framework's text: UTF-32 where wchar_t has 32 bits, as on Linux) to and
// from Qt's UTF-16 strings, at memory speed: Qt's own conversions (fromStdWString,
// toStdWString) go through its general UTF-32 codec, which takes longer than the rest of a
// compute command for a pasted megabyte. A lone surrogate stays what it is, both ways, for
// the code page to refuse; a value beyond U+10FFFF becomes U+FFFD.
#ifndef HJ212_FRAMEWORK_QT_WIDE_TEXT_H_
#define HJ212_FRAMEWORK_QT_WIDE_TEXT_H_

#include <string>

#include <QString>

namespace afx_qt {

QString ToQString(const std::wstring& text);
std::wstring ToWide(const QString& text);

}  // namespace afx_qt

#endif  // HJ212_FRAMEWORK_QT_WIDE_TEXT_H_
