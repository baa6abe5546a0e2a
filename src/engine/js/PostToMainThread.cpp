/*
 * Runs a function at once on the main thread, otherwise queues it there.
 */
#include "engine/core/MainThread.h"
#include "engine/js/HostTask.h"
#include "engine/task/MainThreadQueue.h"

namespace JS {

void PostToMainThread(std::function<void()> fn) {
  if (Engine::IsMainThread()) fn();
  else Engine::MainThreadQueue::Post(std::move(fn));
}

}  // namespace JS
