#include "icon_images.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <QPixmap>

namespace afx_qt {

namespace {

using afx_res::ByteRange;
using afx_res::ByteReader;

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t kBiRgb = 0;
constexpr int kMaxIconSide = 256;

bool IsPng(ByteRange data) {
  return data.size >= sizeof kPngSignature &&
         std::memcmp(data.data, kPngSignature, sizeof kPngSignature) == 0;
}

std::size_t RowBytes(int width, int bits) { return (std::size_t(width) * bits + 31) / 32 * 4; }

// Bit `x` of a row of 1-bit pixels, or the `x`th 4- or 8-bit palette index.
unsigned Index(const std::uint8_t* row, int x, int bits) {
  const int bit = x * bits;
  const unsigned byte = row[bit / 8];
  return (byte >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
}

struct Dib {
  int width = 0, height = 0, bits = 0;
  std::vector<QRgb> palette;
  ByteRange colours, mask;
};

bool ReadDib(ByteRange data, Dib& dib) {
  ByteReader reader(data);
  const std::uint32_t header_size = reader.U32();
  dib.width = static_cast<std::int32_t>(reader.U32());
  const auto double_height = static_cast<std::int32_t>(reader.U32());
  reader.U16();  // planes
  dib.bits = reader.U16();
  const std::uint32_t compression = reader.U32();
  reader.Take(3 * 4);  // image size, resolution
  const std::uint32_t colours_used = reader.U32();
  if (!reader.ok() || header_size < 40 || reader.offset() > header_size) {
    return false;
  }
  reader.Take(header_size - reader.offset());
  dib.height = double_height / 2;
  const bool known_depth =
      dib.bits == 1 || dib.bits == 4 || dib.bits == 8 || dib.bits == 24 || dib.bits == 32;
  if (compression != kBiRgb || !known_depth || dib.width <= 0 || dib.width > kMaxIconSide ||
      dib.height <= 0 || dib.height > kMaxIconSide) {
    return false;
  }
  const std::uint32_t palette_size = dib.bits > 8        ? 0
                                     : colours_used != 0 ? colours_used
                                                         : 1u << dib.bits;
  if (palette_size > 256) {
    return false;
  }
  for (std::uint32_t i = 0; i < palette_size; ++i) {
    const std::uint8_t blue = reader.U8(), green = reader.U8(), red = reader.U8();
    reader.U8();
    dib.palette.push_back(qRgb(red, green, blue));
  }
  dib.colours = reader.Take(RowBytes(dib.width, dib.bits) * dib.height);
  dib.mask = reader.Take(RowBytes(dib.width, 1) * dib.height);
  return reader.ok();
}

QImage DecodeDib(ByteRange data) {
  Dib dib;
  if (!ReadDib(data, dib)) {
    return {};
  }
  QImage image(dib.width, dib.height, QImage::Format_ARGB32);
  bool any_alpha = false;
  for (int y = 0; y < dib.height; ++y) {
    const std::uint8_t* row =
        dib.colours.data + RowBytes(dib.width, dib.bits) * (dib.height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < dib.width; ++x) {
      if (dib.bits <= 8) {
        const unsigned index = Index(row, x, dib.bits);
        if (index >= dib.palette.size()) {
          return {};
        }
        out[x] = dib.palette[index];
      } else {
        const std::uint8_t* p = row + std::size_t(x) * (dib.bits / 8);
        const int alpha = dib.bits == 32 ? p[3] : 0xFF;
        any_alpha = any_alpha || (dib.bits == 32 && alpha != 0);
        out[x] = qRgba(p[2], p[1], p[0], alpha);
      }
    }
  }
  if (dib.bits == 32 && any_alpha) {
    return image;
  }
  for (int y = 0; y < dib.height; ++y) {
    const std::uint8_t* row = dib.mask.data + RowBytes(dib.width, 1) * (dib.height - 1 - y);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < dib.width; ++x) {
      out[x] = Index(row, x, 1) != 0 ? qRgba(0, 0, 0, 0) : (out[x] | 0xFF000000u);
    }
  }
  return image;
}

int BitsPerPixel(ByteRange data) {
  ByteReader reader(data);
  reader.Take(14);
  return IsPng(data) ? 32 : reader.U16();
}

}  // namespace

QImage DecodeIconImage(ByteRange data) {
  if (IsPng(data)) {
    return QImage::fromData(data.data, static_cast<int>(data.size), "PNG");
  }
  return DecodeDib(data);
}

QIcon IconFromGroup(const afx_res::ResFile& resources, std::uint16_t id) {
  ByteRange group;
  if (!resources.Find(afx_res::kRtGroupIcon, id, group)) {
    return {};
  }
  ByteReader reader(group);
  reader.U16();  // reserved
  reader.U16();  // type: 1 for icons
  const std::uint16_t count = reader.U16();
  // For each size, the deepest image: (bits per pixel, image).
  std::map<std::pair<int, int>, std::pair<int, QImage>> best;
  for (std::uint16_t i = 0; i < count && reader.ok(); ++i) {
    reader.Take(12);  // width, height, colours, reserved, planes, bits, size: read from the image
    const std::uint16_t image_id = reader.U16();
    ByteRange data;
    if (!reader.ok() || !resources.Find(afx_res::kRtIcon, image_id, data)) {
      continue;
    }
    const QImage image = DecodeIconImage(data);
    if (image.isNull()) {
      continue;
    }
    const int bits = BitsPerPixel(data);
    auto& slot = best[{image.width(), image.height()}];
    if (bits > slot.first) {
      slot = {bits, image};
    }
  }
  QIcon icon;
  for (const auto& entry : best) {
    icon.addPixmap(QPixmap::fromImage(entry.second.second));
  }
  return icon;
}

}  // namespace afx_qt
