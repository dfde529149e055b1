// The Qt backend: the text field's code page, GBK (code page 936), the ANSI code page of a
// Simplified-Chinese Windows system, so that a text gives the same bytes, and so the same
// check value, on both systems. See backend.h.
#include "backend.h"

#include <algorithm>

#include <QString>
#include <QStringConverter>

#include "qt_internal.h"

namespace {

constexpr char kCodePage[] = "GBK";

// ASCII stands for itself in code page 936. HJ 212 data segments are ASCII, and a pasted
// megabyte of them would otherwise cost the codec tens of milliseconds in each direction.
template <typename Text>
bool IsAscii(const Text& text) {
  return std::all_of(text.begin(), text.end(),
                     [](auto c) { return static_cast<std::uint32_t>(c) < 0x80; });
}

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
  if (IsAscii(text)) {
    bytes.resize(text.size());
    std::transform(text.begin(), text.end(), bytes.begin(),
                   [](wchar_t c) { return static_cast<char>(c); });
    return true;
  }
  QByteArray encoded;
  if (!Encode(afx_qt::ToQString(text), encoded)) {
    bytes.clear();
    return false;
  }
  bytes.assign(encoded.constData(), static_cast<std::size_t>(encoded.size()));
  return true;
}

std::wstring FromAnsi(const std::string& bytes) {
  if (IsAscii(bytes)) {
    return std::wstring(bytes.begin(), bytes.end());
  }
  QStringDecoder decoder(kCodePage);
  return afx_qt::ToWide(
      decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))));
}

}  // namespace afx_backend
