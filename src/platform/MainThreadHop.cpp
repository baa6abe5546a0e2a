/*
 * Runs a step inline on the main thread, possibly ahead of steps still queued there.
 */
#include "platform/MainThreadHop.h"

#include "engine/core/MainThread.h"
#include "engine/task/MainThreadQueue.h"

namespace Platform {

void RunOnMainThread(std::function<void()> step) {
  if (Engine::IsMainThread()) {
    step();
  } else {
    Engine::MainThreadQueue::Post(std::move(step));
  }
}

}  // namespace Platform
