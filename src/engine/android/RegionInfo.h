#pragma once
// The device's current region as the platform names it (a two-letter country code).
#include <string>

namespace Engine {

class RegionInfo {
 public:
  // From the settable value, else from the process locale ("en_GB.UTF-8" gives "GB"),
  // else "US".
  static std::string current();
  static void SetCurrent(std::string region);
  static void Reset();
};

}  // namespace Engine
