#include "platform/MainThreadHop.h"

#include "engine/core/MainThread.h"

namespace Platform {

void RunOnMainThread(std::function<void()> step) {
  if (Engine::IsMainThread()) step();
}

}  // namespace Platform
