#include "core/LocalTimeText.h"

#include <ctime>

namespace Vorn {
namespace {
std::string Format(const char* format) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::size_t n = std::strftime(text, sizeof text, format, &local);
  return std::string(text, n);
}
}  // namespace

std::string LocalDateTimeText() { return Format("%Y-%m-%d %H:%M:%S"); }
std::string LocalClockText() { return Format("%H:%M:%S"); }
}  // namespace Vorn
