#pragma once
// The hand-over to the main thread: work posted from any thread runs in the next frame's task
// phase, in the order it was posted. Script callbacks of the connection run only from here or
// from the scripts' own calls.
#include <functional>

namespace Quivel::DotNetClient {

class MainThreadQueue {
 public:
  MainThreadQueue() = delete;

  static void Post(std::function<void()> fn);
  // Hooks the queue into the frame's task phase; main thread only, idempotent.
  static void Install();
  // Runs what is queued now (what the hook does each frame). Main thread only. An exception
  // from one item is logged and the rest still run.
  static void Drain();
};

}  // namespace Quivel::DotNetClient
