/*
 * Answers questions about the device from one DeviceState, whose defaults are partly fixed and
 * partly taken from the host. The state is built on the first call to Settings(), and the setters
 * of SystemInfo then overwrite single fields of it.
 */
#include "engine/app/SystemInfo.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <thread>

#include "engine/app/GuardedSettings.h"

namespace Engine {
namespace {

// FNV-1a: XOR first, then multiply, with the product wrapping modulo 2^64. The loop variable is
// unsigned char so that bytes above 127 are not sign-extended into the upper bits. An empty text
// gives back the seed.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t seed) {
  std::uint64_t hash = seed;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The machine's own identity, hashed so that the raw identity never leaves the machine; a
// random one for this run when the machine has none.
std::string DefaultDeviceIdentifier() {
  std::string identity;
  std::ifstream in("/etc/machine-id");
  std::getline(in, identity);
  // A file that is missing and one whose first line is empty both leave identity empty and end up
  // here.
  if (identity.empty()) identity = std::to_string(std::random_device{}()) + "-" +
                                   std::to_string(std::random_device{}());
  // Part of the hashed text: changing this prefix or either seed changes the identifier of every
  // machine.
  identity = "vorn-device:" + identity;
  // Two 64-bit hashes of the same text, made with different seeds, give 16 hex digits each: 32
  // characters and the terminator.
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx",
                static_cast<unsigned long long>(Fnv1a(identity, 14695981039346656037ull)),
                static_cast<unsigned long long>(Fnv1a(identity, 0x9e3779b97f4a7c15ull)));
  return text;
}

struct DeviceState {
  std::string deviceModel = "Headless Android Device";
  // hardware_concurrency may return 0 when the count is unknown; max turns that into 1.
  int processorCount = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  int systemMemorySize = 8192;
  int graphicsMemorySize = 2048;
  int graphicsDeviceVendorID = 0;
  // Runs whenever a DeviceState is built, so the identity file is read at that moment and not on
  // each query.
  std::string deviceUniqueIdentifier = DefaultDeviceIdentifier();
};

detail::GuardedSettings<DeviceState>& Settings() {
  static detail::GuardedSettings<DeviceState> settings;
  return settings;
}

}  // namespace

std::string SystemInfo::deviceModel() { return Settings().Get(&DeviceState::deviceModel); }
int SystemInfo::processorCount() { return Settings().Get(&DeviceState::processorCount); }
int SystemInfo::systemMemorySize() { return Settings().Get(&DeviceState::systemMemorySize); }
int SystemInfo::graphicsMemorySize() { return Settings().Get(&DeviceState::graphicsMemorySize); }
int SystemInfo::graphicsDeviceVendorID() {
  return Settings().Get(&DeviceState::graphicsDeviceVendorID);
}
std::string SystemInfo::deviceUniqueIdentifier() {
  return Settings().Get(&DeviceState::deviceUniqueIdentifier);
}

void SystemInfo::SetDeviceModel(std::string model) {
  Settings().Set(&DeviceState::deviceModel, std::move(model));
}
void SystemInfo::SetProcessorCount(int count) { Settings().Set(&DeviceState::processorCount, count); }
void SystemInfo::SetSystemMemorySize(int megabytes) {
  Settings().Set(&DeviceState::systemMemorySize, megabytes);
}
void SystemInfo::SetGraphicsMemorySize(int megabytes) {
  Settings().Set(&DeviceState::graphicsMemorySize, megabytes);
}
void SystemInfo::SetGraphicsDeviceVendorID(int id) {
  Settings().Set(&DeviceState::graphicsDeviceVendorID, id);
}
void SystemInfo::SetDeviceUniqueIdentifier(std::string id) {
  Settings().Set(&DeviceState::deviceUniqueIdentifier, std::move(id));
}

void SystemInfo::Reset() { Settings().Reset(); }

}  // namespace Engine
