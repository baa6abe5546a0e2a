#pragma once
// The platforms the engine can report itself as running on. The host is an Android host, so
// Android is the default; tests switch it to exercise the other branches.
#include <optional>
#include <string_view>

namespace Engine {

enum class RuntimePlatform : int {
  OSXEditor = 0,
  OSXPlayer = 1,
  WindowsPlayer = 2,
  WindowsEditor = 7,
  IPhonePlayer = 8,
  Android = 11,
  LinuxPlayer = 13,
  LinuxEditor = 16,
  WebGLPlayer = 17,
  WSAPlayerX86 = 18,
  WSAPlayerX64 = 19,
  WSAPlayerARM = 20,
  PS4 = 25,
  XboxOne = 27,
  tvOS = 31,
  Switch = 32,
  PS5 = 44,
};

// The platform's name as it appears in log lines ("Android", "LinuxPlayer").
std::string_view ToString(RuntimePlatform platform);
std::optional<RuntimePlatform> RuntimePlatformFromName(std::string_view name);

}  // namespace Engine
