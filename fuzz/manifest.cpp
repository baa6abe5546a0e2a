// Package manifests (project.bin): any bytes are read or refused with an exception, never a
// crash or an endless read; a manifest that reads writes back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>

#include "assets/Project.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const VersionCtrl::Project p = VersionCtrl::Project::FromBytes(std::span(data, size));
    const auto bytes = VersionCtrl::Project::ToBytes(p);
    const VersionCtrl::Project back = VersionCtrl::Project::FromBytes(bytes);
    if (VersionCtrl::Project::ToBytes(back) != bytes) __builtin_trap();
    for (const auto& item : *p.assets)
      if (back.Get(item.path).md5 != item.md5) __builtin_trap();
    if (!p.GetDiff(back).empty()) __builtin_trap();
  } catch (const std::exception&) {
    // Damaged bytes raise; that is the expected outcome.
  }
  return 0;
}
