#include "engine/task/MainThreadQueue.h"

#include <deque>
#include <mutex>

#include "engine/core/MainThread.h"
#include "engine/task/ErrorReport.h"
#include "engine/task/Task.h"

namespace Engine {
namespace {

std::mutex queueMutex;

// Never destroyed: work still queued at exit must not run (or be torn down) while the rest of
// the engine is being destroyed.
std::deque<std::function<void()>>& Queue() {
  static auto* queue = new std::deque<std::function<void()>>;
  return *queue;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
  std::lock_guard lock(queueMutex);
  Queue().push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(queueMutex);
    batch.swap(Queue());
  }
  while (!batch.empty()) {
    auto fn = std::move(batch.front());
    batch.pop_front();
    detail::RunReportingErrors(fn);
  }
}

std::size_t MainThreadQueue::PendingCount() {
  std::lock_guard lock(queueMutex);
  return Queue().size();
}

void MainThreadQueue::Clear() {
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(queueMutex);
    dropped.swap(Queue());
  }
  // Dropped outside the lock: an item may own a suspended coroutine whose destruction
  // finishes tasks and posts again.
}

void detail::RunOnMainThread(std::function<void()> fn) {
  if (IsMainThread())
    detail::RunReportingErrors(fn);
  else
    MainThreadQueue::Post(std::move(fn));
}

}  // namespace Engine
