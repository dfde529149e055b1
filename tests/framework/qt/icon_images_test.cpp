// Icon images from the compiled resources: DIBs of every depth the icon holds, PNG images,
// and the program's icon group.
#include "dialog_manager/icon_images.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <QBuffer>

#include "byte_builder.h"
#include "compiled_resources.h"
#include "qt_internal.h"
#include "res/resource.h"

namespace qt_backend_test {
namespace {

using res_test::Bytes;

constexpr QRgb kClear = 0x00000000;

// A DIB icon image, given top row first: palette indices (up to 8 bits) or 0xAARRGGBB
// colours, and the mask (1 = transparent).
struct Dib {
  int bits;
  std::vector<QRgb> palette;
  std::vector<std::vector<std::uint32_t>> rows;
  std::vector<std::vector<int>> mask;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;

  int width() const { return static_cast<int>(rows.front().size()); }
  int height() const { return static_cast<int>(rows.size()); }

  Bytes Encode() const {
    Bytes bytes;
    bytes.U32(40).U32(static_cast<std::uint32_t>(width())).U32(2u * height()).U16(1).U16(bits);
    bytes.U32(compression).U32(0).U32(0).U32(0).U32(colours_used).U32(0);
    for (QRgb colour : palette) {
      bytes.U8(qBlue(colour)).U8(qGreen(colour)).U8(qRed(colour)).U8(0);
    }
    for (int y = height() - 1; y >= 0; --y) {
      PackRow(bytes, rows[y], bits);
    }
    for (int y = height() - 1; y >= 0; --y) {
      PackRow(bytes, std::vector<std::uint32_t>(mask[y].begin(), mask[y].end()), 1);
    }
    return bytes;
  }

  static void PackRow(Bytes& bytes, const std::vector<std::uint32_t>& row, int bits) {
    const std::size_t start = bytes.size();
    if (bits <= 8) {
      unsigned byte = 0;
      int used = 0;
      for (std::uint32_t index : row) {
        byte |= index << (8 - bits - used);
        used += bits;
        if (used == 8) {
          bytes.U8(byte);
          byte = 0;
          used = 0;
        }
      }
      if (used > 0) {
        bytes.U8(byte);
      }
    } else {
      for (std::uint32_t colour : row) {
        bytes.U8(qBlue(colour)).U8(qGreen(colour)).U8(qRed(colour));
        if (bits == 32) {
          bytes.U8(qAlpha(colour));
        }
      }
    }
    while ((bytes.size() - start) % 4 != 0) {
      bytes.U8(0);
    }
  }
};

std::vector<QRgb> Pixels(const QImage& image) {
  std::vector<QRgb> pixels;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < argb.height(); ++y) {
    for (int x = 0; x < argb.width(); ++x) {
      pixels.push_back(argb.pixel(x, y));
    }
  }
  return pixels;
}

struct DibCase {
  const char* name;
  Dib dib;
  std::vector<QRgb> expected;  // top row first
};

class DibImage : public ::testing::TestWithParam<DibCase> {};

TEST_P(DibImage, DecodesToItsPixels) {
  const Bytes bytes = GetParam().dib.Encode();
  const QImage image = afx_qt::DecodeIconImage(bytes.Range());
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), GetParam().dib.width());
  EXPECT_EQ(image.height(), GetParam().dib.height());
  EXPECT_EQ(Pixels(image), GetParam().expected);
}

const std::vector<QRgb> kPalette16 = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

INSTANTIATE_TEST_SUITE_P(
    IconImage, DibImage,
    ::testing::Values(DibCase{"OneBitRowsBottomUp",
                              {1, {0xFF000000, 0xFFFFFFFF}, {{1, 0}, {0, 0}}, {{0, 0}, {0, 0}}},
                              {0xFFFFFFFF, 0xFF000000, 0xFF000000, 0xFF000000}},
                      DibCase{"FourBitsHighNibbleFirstOddWidth",
                              {4, kPalette16, {{9, 10, 12}}, {{0, 0, 0}}},
                              {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}},
                      DibCase{
                          "EightBitsWithMask",
                          {8, {0xFF102030, 0xFF405060}, {{0, 1}, {1, 0}}, {{0, 1}, {0, 0}}, 0, 2},
                          {0xFF102030, kClear, 0xFF405060, 0xFF102030}},
                      DibCase{"TwentyFourBitsBlueGreenRed",
                              {24, {}, {{0xFF112233, 0xFF445566}}, {{0, 1}}},
                              {0xFF112233, kClear}},
                      DibCase{"ThirtyTwoBitsAlphaWins",
                              {32, {}, {{0x80112233, 0xFF445566}}, {{1, 1}}},
                              {0x80112233, 0xFF445566}},
                      DibCase{"ThirtyTwoBitsWithoutAlphaTakeTheMask",
                              {32, {}, {{0x00112233, 0x00445566}}, {{0, 1}}},
                              {0xFF112233, kClear}}),
    [](const ::testing::TestParamInfo<DibCase>& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  Bytes bytes;
};

class BadImage : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadImage, DecodesToNothing) {
  EXPECT_TRUE(afx_qt::DecodeIconImage(GetParam().bytes.Range()).isNull());
}

Bytes Cut(Bytes bytes) {
  Bytes cut;
  cut.Append(std::vector<std::uint8_t>(bytes.data().begin(), bytes.data().end() - 1));
  return cut;
}

const Dib kSmall = {24, {}, {{0xFF112233, 0xFF445566}}, {{0, 0}}};

INSTANTIATE_TEST_SUITE_P(
    IconImage, BadImage,
    ::testing::Values(BadCase{"Empty", Bytes()}, BadCase{"MaskCutShort", Cut(kSmall.Encode())},
                      BadCase{"Compressed",
                              Dib{8, {0xFF000000}, {{0, 0}}, {{0, 0}}, 1, 1}.Encode()},
                      BadCase{"SixteenBits", Dib{16, {}, {{0, 0}}, {{0, 0}}}.Encode()},
                      BadCase{"IndexBeyondThePalette",
                              Dib{4, {0xFF000000, 0xFFFFFFFF}, {{5, 0}}, {{0, 0}}, 0, 2}.Encode()}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(IconImage, PngIsDecodedWithItsAlpha) {
  QImage original(3, 2, QImage::Format_ARGB32);
  original.fill(qRgba(10, 20, 30, 128));
  original.setPixel(2, 1, qRgba(200, 100, 0, 255));
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(original.save(&buffer, "PNG"));
  const QImage image =
      afx_qt::DecodeIconImage({reinterpret_cast<const std::uint8_t*>(png.constData()),
                               static_cast<std::size_t>(png.size())});
  EXPECT_EQ(Pixels(image), Pixels(original));
}

QImage ProgramIconImage(std::uint16_t id) {
  afx_res::ByteRange data;
  EXPECT_TRUE(afx_res::ProgramResources().Find(afx_res::kRtIcon, id, data));
  return afx_qt::DecodeIconImage(data);
}

// Where `deep` is opaque, the colours of `image` differ from it on average by at most
// `limit` per channel. (The palette images have no transparency: make_icon.sh flattens them
// on white.)
bool Resembles(const QImage& image, const QImage& deep, int limit) {
  const std::vector<QRgb> x = Pixels(image);
  const std::vector<QRgb> y = Pixels(deep);
  long difference = 0;
  long opaque = 0;
  for (std::size_t i = 0; i < x.size() && i < y.size(); ++i) {
    if (qAlpha(y[i]) == 0xFF) {
      ++opaque;
      difference += std::abs(qRed(x[i]) - qRed(y[i])) + std::abs(qGreen(x[i]) - qGreen(y[i])) +
                    std::abs(qBlue(x[i]) - qBlue(y[i]));
    }
  }
  return x.size() == y.size() && opaque > 0 && difference <= long{limit} * 3 * opaque;
}

// check_tool.ico holds 48, 32 and 16 px at 24 bits, then at 8, then at 4 (make_icon.sh);
// the resource compiler numbers them 1 to 9 in that order. The palette images are the same
// artwork, so a fault in reading palettes or packed pixels shows as a different picture.
TEST(IconImage, EveryImageOfTheProgramIconIsTheSameArtwork) {
  const int sizes[] = {48, 32, 16};
  for (std::uint16_t i = 0; i < 3; ++i) {
    const QImage deep = ProgramIconImage(i + 1);
    ASSERT_EQ(deep.size(), QSize(sizes[i], sizes[i]));
    for (const int palette_id : {i + 4, i + 7}) {
      SCOPED_TRACE("image " + std::to_string(palette_id));
      const QImage image = ProgramIconImage(static_cast<std::uint16_t>(palette_id));
      ASSERT_EQ(image.size(), deep.size());
      EXPECT_TRUE(Resembles(image, deep, 16));
    }
  }
}

TEST(IconImage, ProgramIconOffersEachSizeAtItsDeepestImage) {
  const QIcon icon = afx_qt::IconFromGroup(afx_res::ProgramResources(), IDR_MAINFRAME);
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {48, 48}}));
  EXPECT_EQ(Pixels(icon.pixmap(32, 32).toImage()), Pixels(ProgramIconImage(2)));
  EXPECT_NE(Pixels(icon.pixmap(32, 32).toImage()), Pixels(ProgramIconImage(5)));
  EXPECT_TRUE(afx_qt::IconFromGroup(afx_res::ProgramResources(), IDD_ABOUTBOX).isNull());
}

}  // namespace
}  // namespace qt_backend_test
