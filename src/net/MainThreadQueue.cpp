#include "net/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/FrameHooks.h"

namespace Quivel::DotNetClient {
namespace {

std::mutex& QueueLock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> queue;
  return queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard guard(QueueLock());
  Queue().push_back(std::move(fn));
}

void MainThreadQueue::Install() {
  static const int token = Engine::FrameHooks::Add(Engine::FramePhase::Tasks, [] { Drain(); });
  (void)token;
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> items;
  {
    std::lock_guard guard(QueueLock());
    items.swap(Queue());
  }
  for (auto& fn : items) {
    try {
      fn();
    } catch (const std::exception& e) {
      Engine::Log::Error(e.what());
    }
  }
}

}  // namespace Quivel::DotNetClient
