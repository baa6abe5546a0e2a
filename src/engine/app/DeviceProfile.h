#pragma once
// A device to stand in for: what the engine's system information, screen and platform report,
// read from a small JSON profile (the form is in docs/content.md, "Trying a device"):
//
//   {"deviceModel": "Low phone", "platform": "Android",
//    "screen": {"width": 720, "height": 1600, "dpi": 320},
//    "processorCount": 4, "systemMemorySize": 3072,
//    "graphicsMemorySize": 1024, "graphicsDeviceVendorID": 20803}
//
// Every key is optional (what is not given keeps its value); memory sizes are in megabytes.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Engine {

class DeviceProfile {
 public:
  // Applies a profile. Throws std::runtime_error naming `source` and the key for an unknown
  // key or a value of the wrong kind; nothing is applied then.
  static void Apply(const nlohmann::json& profile, const std::string& source);
  // Reads and applies the profile file; throws naming the file.
  static void ApplyFile(const std::string& path);
  // One line for the log: the device as the engine now reports it.
  static std::string Describe();
};

}  // namespace Engine
