/*
 * Hands callbacks from other threads to the main thread through one locked queue, which
 * RunPostedToMainThread empties in posting order.
 */
#include <mutex>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/js/HostTask.h"

namespace JS {
namespace {
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
};
Queue& Posted() {
  static Queue queue;
  return queue;
}
}  // namespace

void PostToMainThread(std::function<void()> fn) {
  if (Engine::IsMainThread()) {
    fn();
    return;
  }
  auto& q = Posted();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(fn));
}

void RunPostedToMainThread() {
  auto& q = Posted();
  std::vector<std::function<void()>> items;
  {
    std::lock_guard lock(q.mutex);
    // Swapping lets the callbacks run without the lock held; whatever other threads post meanwhile
    // waits for the next drain.
    items.swap(q.items);
  }
  for (auto& fn : items) fn();
}

}  // namespace JS
