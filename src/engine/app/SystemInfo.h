#pragma once
// What the engine knows of the device. Memory sizes are in megabytes.
#include <string>

namespace Engine {

class SystemInfo {
 public:
  static std::string deviceModel();
  static int processorCount();
  static int systemMemorySize();
  static int graphicsMemorySize();
  static int graphicsDeviceVendorID();
  // Stable for one machine: derived from the machine's identity when there is one.
  static std::string deviceUniqueIdentifier();

  static void SetDeviceModel(std::string model);
  static void SetProcessorCount(int count);
  static void SetSystemMemorySize(int megabytes);
  static void SetGraphicsMemorySize(int megabytes);
  static void SetGraphicsDeviceVendorID(int id);
  static void SetDeviceUniqueIdentifier(std::string id);

  static void Reset();
};

}  // namespace Engine
