// The Qt backend: the text field's code page, GBK (code page 936), the ANSI code page of a
// Simplified-Chinese Windows system, so that a text gives the same bytes, and so the same
// check value, on both systems. See backend.h.
#include "backend.h"

#include <QString>
#include <QStringConverter>

namespace {

constexpr char kCodePage[] = "GBK";

// An encoder puts '?' in place of a character it cannot encode and only reports that it
// did: an error is an error, never data.
bool Encode(const QString& text, QByteArray& bytes) {
  QStringEncoder encoder(kCodePage);
  bytes = encoder.encode(text);
  return encoder.isValid() && !encoder.hasError();
}

bool Encodes(const std::wstring& text, std::size_t length) {
  QByteArray bytes;
  return Encode(QString::fromStdWString(text.substr(0, length)), bytes);
}

// GBK has no state, so a prefix that fails contains the first bad character: the shortest
// failing prefix ends with it.
std::size_t FirstUnencodable(const std::wstring& text) {
  std::size_t good = 0;           // this prefix encodes
  std::size_t bad = text.size();  // this one does not
  while (bad - good > 1) {
    const std::size_t middle = good + (bad - good) / 2;
    (Encodes(text, middle) ? good : bad) = middle;
  }
  return good;
}

}  // namespace

namespace afx_backend {

bool ToAnsi(const std::wstring& text, std::string& bytes, std::size_t& first_bad) {
  QByteArray encoded;
  if (!Encode(QString::fromStdWString(text), encoded)) {
    bytes.clear();
    first_bad = FirstUnencodable(text);
    return false;
  }
  bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  return true;
}

std::wstring FromAnsi(const std::string& bytes) {
  QStringDecoder decoder(kCodePage);
  const QString text =
      decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  return text.toStdWString();
}

}  // namespace afx_backend
