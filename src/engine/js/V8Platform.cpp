#include <libplatform/libplatform.h>

#include <mutex>

#include "engine/js/V8State.h"

namespace JS::detail {
namespace {
// One platform per process, kept until the process ends: environments come and go, the
// engine itself is initialised once.
std::unique_ptr<v8::Platform>& PlatformSlot() {
  static std::unique_ptr<v8::Platform> platform;
  return platform;
}
}  // namespace

void EnsureV8() {
  static std::once_flag once;
  std::call_once(once, [] {
    PlatformSlot() = v8::platform::NewDefaultPlatform();
    v8::V8::InitializePlatform(PlatformSlot().get());
    v8::V8::Initialize();
  });
}

v8::Platform* Platform() { return PlatformSlot().get(); }

}  // namespace JS::detail
