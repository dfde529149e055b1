/*
 * Converts text between the framework's wide strings and Qt's strings in plain loops over the
 * elements, with no state kept between calls.
 */
#include "wide_text.h"

namespace afx_qt {

QString ToQString(const std::wstring& text) {
  if constexpr (sizeof(wchar_t) == sizeof(char16_t)) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
  }
  qsizetype length = static_cast<qsizetype>(text.size());
  // Counts the exact length first, since the buffer is uninitialized and the second loop must fill
  // all of it: U+1F600 adds one here and is written as D83D DE00.
  for (const wchar_t c : text) {
    const auto code = static_cast<char32_t>(c);
    length += code >= 0x10000 && code <= 0x10FFFF ? 1 : 0;
  }
  QString result(length, Qt::Uninitialized);
  QChar* out = result.data();
  for (const wchar_t c : text) {
    const auto code = static_cast<char32_t>(c);
    if (code < 0x10000) {
      *out++ = QChar(static_cast<char16_t>(code));
    } else if (code <= 0x10FFFF) {
      *out++ = QChar(QChar::highSurrogate(code));
      *out++ = QChar(QChar::lowSurrogate(code));
    } else {
      *out++ = QChar::ReplacementCharacter;
    }
  }
  return result;
}

std::wstring ToWide(const QString& text) {
  std::wstring result;
  result.reserve(static_cast<std::size_t>(text.size()));
  const QChar* in = text.constData();
  const qsizetype size = text.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t unit = in[i].unicode();
    // The bound is tested before the next unit is read, so a high surrogate at the end of the text
    // is copied alone.
    const bool pair = sizeof(wchar_t) == 4 && QChar::isHighSurrogate(unit) && i + 1 < size &&
                      QChar::isLowSurrogate(in[i + 1].unicode());
    if (pair) {
      result.push_back(static_cast<wchar_t>(QChar::surrogateToUcs4(unit, in[++i].unicode())));
    } else {
      result.push_back(static_cast<wchar_t>(unit));
    }
  }
  return result;
}

}  // namespace afx_qt
