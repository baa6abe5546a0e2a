/*
 * Answers the region from one cached value under a mutex: the first read takes it from the locale
 * variables, SetCurrent overrides it, and Reset makes the next read look at the environment again.
 */
#include "engine/android/RegionInfo.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace Engine {

namespace {

std::mutex mutex;
std::optional<std::string> region;

std::string FromLocale() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value) continue;
    std::string locale(value);
    auto underscore = locale.find('_');
    // Two characters must follow the underscore: "en_GB" has it at 2 and size 5, which just
    // passes. "C" has none and the next variable is tried.
    if (underscore == std::string::npos || underscore + 3 > locale.size()) continue;
    std::string code = locale.substr(underscore + 1, 2);
    if (std::isupper(static_cast<unsigned char>(code[0])) &&
        std::isupper(static_cast<unsigned char>(code[1]))) {
      return code;
    }
  }
  return "US";
}

}  // namespace

std::string RegionInfo::current() {
  std::lock_guard lock(mutex);
  if (!region) region = FromLocale();
  return *region;
}

void RegionInfo::SetCurrent(std::string value) {
  std::lock_guard lock(mutex);
  region = std::move(value);
}

void RegionInfo::Reset() {
  std::lock_guard lock(mutex);
  region.reset();
}

}  // namespace Engine
