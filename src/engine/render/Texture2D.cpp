/*
 * Keeps a texture's pixels in memory as one row-major array with the bottom row first, and
 * converts to and from PNG and JPEG through the stb libraries. Because those work from the top row
 * down, both loading and encoding flip the rows. The pixel array must always hold width times
 * height entries, so methods that change the size replace the array with it.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

// The one translation unit that holds the picture decoder and encoder; kept file-local so
// other users of the encoder may compile their own copy.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace Engine {

namespace {
constexpr int maxSize = Texture2D::maxSize;

void RequirePositive(int width, int height) {
  if (width <= 0 || height <= 0)
    throw std::invalid_argument("Texture2D: size must be positive, not " + std::to_string(width) + " x " +
                                std::to_string(height));
}

// Output callback for the stb writers. It may be called several times for one picture, so it
// appends to the vector passed as context and never overwrites.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// The encoders and decoder work top row first; the texture keeps the bottom row first.
std::vector<std::uint8_t> TopDownRgba(const std::vector<Color32>& pixels, int width, int height) {
  std::vector<std::uint8_t> rgba(pixels.size() * 4);
  for (int y = 0; y < height; ++y) {
    // Output row y comes from the mirrored row: with a height of 4, row 0 reads stored row 3. The
    // cast widens the product before it can overflow an int.
    const Color32* row = pixels.data() + static_cast<std::size_t>(height - 1 - y) * width;
    std::uint8_t* out = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    for (int x = 0; x < width; ++x) {
      out[x * 4 + 0] = row[x].r;
      out[x * 4 + 1] = row[x].g;
      out[x * 4 + 2] = row[x].b;
      out[x * 4 + 3] = row[x].a;
    }
  }
  return rgba;
}
}  // namespace

Texture2D::Texture2D(int width, int height) : Texture2D(width, height, TextureFormat::RGBA32, true) {}

// The comma expression runs the size check before the base is built and before the pixel array is
// allocated, where a negative size would turn into a huge unsigned one.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture((RequirePositive(width, height), width), height), format_(format), mipChain_(mipChain),
      pixels_(static_cast<std::size_t>(width) * height) {}

int Texture2D::mipmapCount() const {
  if (!mipChain_) return 1;
  int levels = 1;
  // Halves the longer side, rounding down, until it reaches 1: 300 x 200 goes 300, 150, 75, 37,
  // 18, 9, 4, 2, 1, which is 9 levels.
  for (int size = std::max(width(), height()); size > 1; size /= 2) ++levels;
  return levels;
}

// Expects exactly one colour per pixel in the stored order, bottom row first; any other count
// throws and changes nothing.
void Texture2D::SetPixels32(std::span<const Color32> colors) {
  if (colors.size() != pixels_.size())
    throw std::invalid_argument("Texture2D.SetPixels32: " + std::to_string(colors.size()) + " colours for " +
                                std::to_string(pixels_.size()) + " pixels");
  std::copy(colors.begin(), colors.end(), pixels_.begin());
}

Color Texture2D::GetPixel(int x, int y) const {
  // Coordinates outside the texture read as clear, and SetPixel ignores them; neither wraps nor
  // clamps.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return Color::clear;
  return pixels_[static_cast<std::size_t>(y) * width() + x];
}

void Texture2D::SetPixel(int x, int y, Color color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  pixels_[static_cast<std::size_t>(y) * width() + x] = Color32(color);
}

// Pixel writes take effect at once, so there is nothing to upload; the call is only counted and
// both arguments are ignored.
void Texture2D::Apply(bool, bool) { ++applyCount_; }

// Replaces every pixel with a default Color32, so the old picture is lost. A size that is not
// positive returns false and leaves the texture untouched.
bool Texture2D::Reinitialize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  SetSize(width, height);
  pixels_.assign(static_cast<std::size_t>(width) * height, Color32());
  return true;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
  // The decoder takes its length as an int, so longer input is refused before the casts below.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return false;
  int w = 0, h = 0, channels = 0;
  // A damaged or hostile header can claim a picture far beyond any texture; refuse it before
  // the decoder allocates for it.
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) || w <= 0 || h <= 0 ||
      w > maxSize || h > maxSize)
    return false;
  // The final 4 asks for RGBA whatever the file holds, so the loop can rely on four bytes per
  // pixel.
  stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (!decoded) return false;
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    const stbi_uc* row = decoded + static_cast<std::size_t>(h - 1 - y) * w * 4;
    Color32* out = pixels.data() + static_cast<std::size_t>(y) * w;
    for (int x = 0; x < w; ++x) out[x] = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
  }
  stbi_image_free(decoded);
  // The texture changes only from here on, so a failed load keeps its old size and pixels. A
  // successful one takes the picture's size, whatever size the texture was made with.
  SetSize(w, h);
  pixels_ = std::move(pixels);
  return true;
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
  std::vector<std::uint8_t> rgba = TopDownRgba(pixels_, width(), height());
  std::vector<std::uint8_t> png;
  // The last argument is the length of a row in bytes; rows are packed without padding.
  if (!stbi_write_png_to_func(Append, &png, width(), height(), 4, rgba.data(), width() * 4))
    throw std::runtime_error("Texture2D.EncodeToPNG failed");
  return png;
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
  std::vector<std::uint8_t> rgba = TopDownRgba(pixels_, width(), height());
  std::vector<std::uint8_t> jpg;
  // Quality is brought into 1 to 100, so 0 encodes as 1. JPEG stores no alpha, so transparency is
  // lost here.
  if (!stbi_write_jpg_to_func(Append, &jpg, width(), height(), 4, rgba.data(), std::clamp(quality, 1, 100)))
    throw std::runtime_error("Texture2D.EncodeToJPG failed");
  return jpg;
}

}  // namespace Engine
