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

// The program's icon group (make_icon.sh): the classic images at 4, 8 and 24 bits, and
// 32-bit images with alpha at the sizes of 100 to 200 % scaling, the largest a PNG file.
constexpr int kClassicSides[] = {48, 32, 16};
constexpr int kAlphaSides[] = {16, 20, 24, 32, 40, 48, 64, 256};

// The id of the program icon's image of `side` px and `bits` per pixel, as its group lists
// it (a side of 0 stands for 256); 0 if there is none.
std::uint16_t ProgramIconImageId(int side, int bits) {
  afx_res::ByteRange group;
  EXPECT_TRUE(afx_res::ProgramResources().Find(afx_res::kRtGroupIcon, IDR_MAINFRAME, group));
  afx_res::ByteReader reader(group);
  reader.Take(4);  // reserved, type
  const std::uint16_t count = reader.U16();
  for (std::uint16_t i = 0; i < count && reader.ok(); ++i) {
    const int width = reader.U8();
    reader.Take(5);  // height, colours, reserved, planes
    const int entry_bits = reader.U16();
    reader.Take(4);  // size
    const std::uint16_t id = reader.U16();
    if ((width == 0 ? 256 : width) == side && entry_bits == bits) {
      return id;
    }
  }
  return 0;
}

afx_res::ByteRange ProgramIconData(int side, int bits) {
  afx_res::ByteRange data;
  EXPECT_TRUE(
      afx_res::ProgramResources().Find(afx_res::kRtIcon, ProgramIconImageId(side, bits), data))
      << side << " px, " << bits << " bits";
  return data;
}

QImage ProgramIconImage(int side, int bits) {
  return afx_qt::DecodeIconImage(ProgramIconData(side, bits));
}

// Where `deep` is opaque, the colours of `image` differ from it on average by at most
// `limit` per channel.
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

// The classic images are the same artwork as the alpha image of their size, so a fault in
// reading palettes, packed pixels or masks shows as a different picture.
TEST(IconImage, EveryImageOfTheProgramIconIsTheSameArtwork) {
  for (const int side : kClassicSides) {
    const QImage deep = ProgramIconImage(side, 32);
    ASSERT_EQ(deep.size(), QSize(side, side));
    for (const int bits : {24, 8, 4}) {
      SCOPED_TRACE(std::to_string(side) + " px, " + std::to_string(bits) + " bits");
      const QImage image = ProgramIconImage(side, bits);
      ASSERT_EQ(image.size(), deep.size());
      EXPECT_TRUE(Resembles(image, deep, 16));
    }
  }
}

// A classic image is clear where its mask says so, and its mask is the artwork's
// transparency: clear where the alpha image of its size is less than half opaque. The
// palette images had a mask of zeros and drew as squares of white.
TEST(IconImage, RegressionClassicImagesAreClearWhereTheArtworkIs) {
  for (const int side : kClassicSides) {
    const std::vector<QRgb> deep = Pixels(ProgramIconImage(side, 32));
    for (const int bits : {24, 8, 4}) {
      SCOPED_TRACE(std::to_string(side) + " px, " + std::to_string(bits) + " bits");
      const std::vector<QRgb> image = Pixels(ProgramIconImage(side, bits));
      ASSERT_EQ(image.size(), deep.size());
      long clear = 0;
      long wrong = 0;
      for (std::size_t i = 0; i < image.size(); ++i) {
        clear += qAlpha(image[i]) == 0;
        wrong += (qAlpha(image[i]) == 0) != (qAlpha(deep[i]) < 0x80);
      }
      EXPECT_GT(clear, 0);
      EXPECT_EQ(wrong, 0);
    }
  }
}

// Each alpha image has its own size and soft edges, and its edges on whole pixels: where a
// drawing is scaled to a size it was not made for, one visible pixel in five to ten is
// partly transparent; the program's images have at most one in sixteen.
TEST(IconImage, AlphaImagesOfTheProgramIconAreSharpAtTheirSize) {
  for (const int side : kAlphaSides) {
    SCOPED_TRACE(std::to_string(side) + " px");
    const QImage image = ProgramIconImage(side, 32);
    ASSERT_EQ(image.size(), QSize(side, side));
    long visible = 0;
    long partly = 0;
    for (const QRgb pixel : Pixels(image)) {
      visible += qAlpha(pixel) != 0;
      partly += qAlpha(pixel) != 0 && qAlpha(pixel) != 0xFF;
    }
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_GT(partly, 0);
    EXPECT_LE(partly * 16, visible);
  }
  const afx_res::ByteRange png = ProgramIconData(256, 32);
  ASSERT_GE(png.size, 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(png.data) + 1, 3), "PNG");
}

// A pixmap keeps its colours premultiplied by alpha: images are compared in that form.
QImage Premultiplied(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST(IconImage, ProgramIconOffersEachSizeAtItsAlphaImage) {
  const QIcon icon = afx_qt::IconFromGroup(afx_res::ProgramResources(), IDR_MAINFRAME);
  QList<QSize> sizes;
  for (const int side : kAlphaSides) {
    sizes.append({side, side});
    SCOPED_TRACE(std::to_string(side) + " px");
    EXPECT_TRUE(Premultiplied(icon.pixmap(side, side).toImage()) ==
                Premultiplied(ProgramIconImage(side, 32)));
  }
  EXPECT_EQ(icon.availableSizes(), sizes);
  EXPECT_FALSE(Premultiplied(icon.pixmap(32, 32).toImage()) ==
               Premultiplied(ProgramIconImage(32, 24)));
  EXPECT_TRUE(afx_qt::IconFromGroup(afx_res::ProgramResources(), IDD_ABOUTBOX).isNull());
}

}  // namespace
}  // namespace qt_backend_test
