// The Qt backend: the text field's code page, GBK (code page 936), the ANSI code page of a
// Simplified-Chinese Windows system, so that a text gives the same bytes, and so the same
// check value, on both systems. See backend.h.
#include "backend.h"

#include <QString>
#include <QStringConverter>

#include "afx_res.h"
#include "qt_internal.h"

namespace {

constexpr char kCodePage[] = "GBK";

// An encoder puts '?' in place of a character it cannot encode and only reports that it
// did: an error is an error, never data.
bool Encode(const QString& text, QByteArray& bytes) {
  QStringEncoder encoder(kCodePage);
  bytes = encoder.encode(text);
  return encoder.isValid() && !encoder.hasError();
}

}  // namespace

namespace afx_backend {

bool ToAnsi(const std::wstring& text, std::string& bytes) {
  QByteArray encoded;
  if (!Encode(afx_qt::ToQString(text), encoded)) {
    bytes.clear();
    return false;
  }
  bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  return true;
}

std::wstring FromAnsi(const std::string& bytes) {
  QStringDecoder decoder(kCodePage);
  return afx_qt::ToWide(
      decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

// Not the system's: the locale plays no part.
UINT CodePageNameId() { return AFX_IDS_GBK_CODE_PAGE; }

}  // namespace afx_backend
