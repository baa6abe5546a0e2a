/*
 * Produces a PNG of the screen size in one fixed colour and writes it below a base folder.
 * PathUnder checks the relative path as text, and WriteUnder then opens it folder by folder so
 * that links are refused as well. Bad paths throw std::invalid_argument, other failures
 * std::runtime_error.
 */
#include "platform/ScreenCapture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "engine/app/Screen.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

// The colour the headless screen shows.
constexpr std::uint8_t kScreenRgb[3] = {0x20, 0x24, 0x30};

// Owns one file descriptor and closes it on every way out, exceptions included; a negative number
// means none. Copying is barred because two owners would close the same descriptor twice.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Reads errno, so call it straight after the failing system call.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw std::runtime_error("cannot write " + path + ": " + what + " (" + std::strerror(errno) + ")");
}

// The encoder may deliver the PNG in several pieces; each is added to the vector passed as
// context.
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  auto* bytes = static_cast<std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> ScreenCapture::CapturePng() {
  const int width = Engine::Screen::width();
  const int height = Engine::Screen::height();
  if (width <= 0 || height <= 0) throw std::runtime_error("the screen has no pixels to capture");
  // Three bytes a pixel, so 2 x 1 needs 6. Casting width first keeps the product out of int
  // arithmetic.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
  for (std::size_t i = 0; i < pixels.size(); i += 3) {
    pixels[i] = kScreenRgb[0];
    pixels[i + 1] = kScreenRgb[1];
    pixels[i + 2] = kScreenRgb[2];
  }
  std::vector<std::uint8_t> png;
  if (!stbi_write_png_to_func(Append, &png, width, height, 3, pixels.data(), width * 3)) {
    throw std::runtime_error("the screen picture could not be encoded");
  }
  return png;
}

std::string ScreenCapture::PathUnder(const std::string& base, const std::string& relative) {
  auto refuse = [&](const char* why) {
    throw std::invalid_argument(std::string("capture path refused (") + why + "): " + relative);
  };
  if (relative.empty()) refuse("empty");
  if (relative.front() == '/' || relative.front() == '\\') refuse("absolute");
  if (relative.size() > 1 && relative[1] == ':') refuse("drive");
  // c_str() would end at a NUL, so the path opened would differ from the path checked.
  if (relative.find('\0') != std::string::npos) refuse("control character");
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string::npos) end = relative.size();
    // Compares whole components, split at either slash: "a/../b" is refused, "a..b" is allowed.
    if (relative.compare(start, end - start, "..") == 0) refuse("parent folder");
    start = end + 1;
  }
  // Adds no separator, so the base must end with a slash.
  return base + relative;
}

void ScreenCapture::WriteUnder(const std::string& base, const std::string& relative,
                               const std::vector<std::uint8_t>& bytes) {
  const std::string full = PathUnder(base, relative);
  Fd folder(::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) Fail("no folder " + base, full);
  std::size_t start = 0;
  // For "shots/a.png" this opens "shots" and leaves start at 6, so the name becomes "a.png".
  // Folders must already exist; none is created.
  for (std::size_t slash; (slash = relative.find('/', start)) != std::string::npos; start = slash + 1) {
    const std::string part = relative.substr(start, slash - start);
    if (part.empty() || part == ".") continue;
    // Opened relative to the current folder, which therefore stays open until reset replaces it.
    const int next = ::openat(folder.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (next < 0) Fail("the folder " + part + " is missing or a link", full);
    folder.reset(next);
  }
  const std::string name = relative.substr(start);
  // An existing file is emptied at once, so a later write failure leaves it incomplete. A path
  // ending in a slash gives an empty name and fails here.
  Fd file(::openat(folder.get(), name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (file.get() < 0) Fail("the file cannot be created or is a link", full);
  const std::uint8_t* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    // write may take fewer bytes than asked, so the loop continues from where it stopped.
    const ssize_t n = ::write(file.get(), data, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail("write failed", full);
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // Closing can report a delayed write error, which the destructor would ignore; release keeps it
  // from closing again.
  if (::close(file.release()) != 0) Fail("write failed", full);
}
