#include "engine/core/MainThread.h"

#include <atomic>
#include <thread>

namespace Engine {
namespace {
std::atomic<std::thread::id>& MainId() {
  static std::atomic<std::thread::id> id{std::this_thread::get_id()};
  return id;
}
// Touch at load time so the loading thread is the default main thread.
[[maybe_unused]] const bool kInit = (MainId(), true);
}  // namespace

void SetMainThread() { MainId().store(std::this_thread::get_id()); }
bool IsMainThread() { return MainId().load() == std::this_thread::get_id(); }

}  // namespace Engine
