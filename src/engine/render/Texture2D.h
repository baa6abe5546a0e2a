#pragma once
// A 2D picture kept in memory as 32-bit RGBA pixels, rows from the bottom of the picture up
// (the engine's pixel order: pixel (0, 0) is the lower left corner). PNG and JPEG bytes decode
// into it and it encodes to both; the pixel format is recorded but the pixels are always kept
// as RGBA.
//
// Pixel changes (SetPixels32, SetPixel) are what the texture holds at once; Apply is the upload
// to the graphics card, which headless only counts.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/Texture.h"

namespace Engine {

enum class TextureFormat : int {
  Alpha8 = 1,
  RGB24 = 3,
  RGBA32 = 4,
  ARGB32 = 5,
  RGB565 = 7,
};

class Texture2D final : public Texture {
 public:
  // The engine's default: RGBA32 with a mipmap chain. Sizes must be positive
  // (std::invalid_argument otherwise). The pixels start transparent black.
  Texture2D(int width, int height);
  Texture2D(int width, int height, TextureFormat format, bool mipChain);

  TextureFormat format() const { return format_; }
  // 1 without a mipmap chain, otherwise the number of levels down to 1 × 1.
  int mipmapCount() const;

  // Every pixel, width × height of them, row by row from the bottom.
  const std::vector<Color32>& GetPixels32() const { return pixels_; }
  // The array must hold width × height colours (std::invalid_argument otherwise).
  void SetPixels32(std::span<const Color32> colors);
  // Outside the picture: GetPixel gives clear, SetPixel does nothing.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color color);
  void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);
  // How often Apply was called (the headless trace of uploads).
  int applyCount() const { return applyCount_; }
  // New size, pixels cleared; false for a size that is not positive.
  bool Reinitialize(int width, int height);

  // The largest width or height a decoded picture may have.
  static constexpr int maxSize = 16384;

  // Decodes PNG or JPEG bytes; the texture takes the picture's size and pixels. False for
  // bytes that are no such picture or one larger than maxSize a side, and the texture is then
  // left as it was.
  bool LoadImage(std::span<const std::uint8_t> bytes);
  std::vector<std::uint8_t> EncodeToPNG() const;
  // Quality 1 to 100 (clamped); the engine's default is 75.
  std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;

 private:
  TextureFormat format_;
  bool mipChain_;
  std::vector<Color32> pixels_;
  int applyCount_ = 0;
};

}  // namespace Engine
