/*
 * Checks that a texture keeps its size and pixels, that its PNG and JPEG bytes read back into
 * another texture, and that bytes it cannot take leave it unchanged. In the round trips the second
 * texture starts with another size, so the loaded size has to come from the picture. Two helpers
 * write a PNG header by hand for a size far too large to encode here.
 */
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

using namespace Engine;

namespace {
// A 3 × 2 picture with a different colour in every pixel, bottom row first.
std::vector<Color32> Sample() {
  return {{255, 0, 0, 255},   {0, 255, 0, 255},  {0, 0, 255, 255},
          {255, 255, 0, 128}, {0, 255, 255, 0},  {10, 20, 30, 255}};
}
}  // namespace

TEST(Texture2DTest, NewTextureHasItsSizeAndTransparentPixels) {
  Texture2D t(5, 3);
  EXPECT_EQ(t.width(), 5);
  EXPECT_EQ(t.height(), 3);
  EXPECT_EQ(t.format(), TextureFormat::RGBA32);
  EXPECT_EQ(t.mipmapCount(), 3);  // 5 → 2 → 1
  EXPECT_EQ(Texture2D(256, 256, TextureFormat::RGBA32, false).mipmapCount(), 1);
  ASSERT_EQ(t.GetPixels32().size(), 15u);
  EXPECT_EQ(t.GetPixels32()[0], Color32(0, 0, 0, 0));
  EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
  EXPECT_THROW(Texture2D(4, -1), std::invalid_argument);
}

TEST(Texture2DTest, SetPixelsNeedsOneColourPerPixel) {
  Texture2D t(3, 2);
  auto pixels = Sample();
  t.SetPixels32(pixels);
  t.Apply();
  EXPECT_EQ(t.applyCount(), 1);
  EXPECT_EQ(t.GetPixels32(), pixels);
  // Rows start at the bottom, so (2, 1) is index 1 * 3 + 2 = 5, the last sample colour.
  EXPECT_EQ(Color32(t.GetPixel(2, 1)), Color32(10, 20, 30, 255));
  // Column 3 is one past the right edge and reads as clear; it neither throws nor runs on into the
  // next row.
  EXPECT_EQ(t.GetPixel(3, 0), Color::clear);
  pixels.pop_back();
  EXPECT_THROW(t.SetPixels32(pixels), std::invalid_argument);
}

TEST(Texture2DTest, PngRoundTripKeepsEveryPixel) {
  Texture2D t(3, 2);
  t.SetPixels32(Sample());
  auto png = t.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');

  Texture2D loaded(256, 256, TextureFormat::RGBA32, false);
  ASSERT_TRUE(loaded.LoadImage(png));
  EXPECT_EQ(loaded.width(), 3);
  EXPECT_EQ(loaded.height(), 2);
  // One sample pixel has alpha 0 but the colour (0, 255, 255), which must survive too.
  EXPECT_EQ(loaded.GetPixels32(), Sample());
}

TEST(Texture2DTest, JpegRoundTripIsCloseAndTakesThePictureSize) {
  Texture2D t(16, 8);
  std::vector<Color32> pixels(16 * 8, Color32(200, 40, 90, 255));
  t.SetPixels32(pixels);
  auto jpg = t.EncodeToJPG();
  ASSERT_GE(jpg.size(), 3u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);

  Texture2D loaded(2, 2);
  ASSERT_TRUE(loaded.LoadImage(jpg));
  EXPECT_EQ(loaded.width(), 16);
  EXPECT_EQ(loaded.height(), 8);
  // Index 40 is x = 8, y = 2, as 2 * 16 + 8 = 40. JPEG is lossy, hence the tolerance, and has no
  // alpha, hence 255.
  Color32 c = loaded.GetPixels32()[40];
  EXPECT_LE(std::abs(c.r - 200), 6);
  EXPECT_LE(std::abs(c.g - 40), 6);
  EXPECT_LE(std::abs(c.b - 90), 6);
  EXPECT_EQ(c.a, 255);
}

namespace {
std::uint32_t Crc32(const std::uint8_t* data, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones if the lowest bit is set and 0 if not, so the polynomial is
    // mixed in only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  // Highest byte first, as PNG stores its numbers: 100000 is 0x000186A0 and goes out as 00 01 86
  // A0.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A PNG that claims width × height; the data after its header is the start of a valid stream.
std::vector<std::uint8_t> PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr = {'I', 'H', 'D', 'R'};
  Put32(ihdr, width);
  Put32(ihdr, height);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  Put32(png, 13);
  png.insert(png.end(), ihdr.begin(), ihdr.end());
  // The length above counts the 13 data bytes (4 + 4 + 5); the CRC also covers the 4 type bytes,
  // 17 in all.
  Put32(png, Crc32(ihdr.data(), ihdr.size()));
  return png;
}
}  // namespace

TEST(Texture2DTest, DamagedBytesLeaveTheTextureAsItWas) {
  Texture2D t(3, 2);
  t.SetPixels32(Sample());
  auto png = t.EncodeToPNG();
  std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {1, 2, 3, 4, 5},
      std::vector<std::uint8_t>(png.begin(), png.begin() + png.size() / 2),  // cut short
      PngClaiming(100000, 100000),                                          // beyond any texture
  };
  for (auto& bytes : bad) {
    EXPECT_FALSE(t.LoadImage(bytes)) << bytes.size();
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.GetPixels32(), Sample());
  }
}

TEST(Texture2DTest, PicturesWiderThanTheLargestTextureAreRefused) {
  Texture2D target(2, 2);
  Texture2D edge(Texture2D::maxSize, 1);
  ASSERT_TRUE(target.LoadImage(edge.EncodeToPNG()));
  EXPECT_EQ(target.width(), Texture2D::maxSize);
  // The constructor has to accept this size, since the limit is tested on LoadImage alone.
  Texture2D beyond(Texture2D::maxSize + 1, 1);
  EXPECT_FALSE(target.LoadImage(beyond.EncodeToPNG()));
  EXPECT_EQ(target.width(), Texture2D::maxSize);
}
