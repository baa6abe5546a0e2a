/*
 * Runs one asio context on two to four threads, started on first use and shared by every caller.
 */
#include "net/NetIo.h"

#include <algorithm>
#include <thread>
#include <vector>

namespace Quivel::DotNetClient {
namespace {

struct Pool {
  asio::io_context context;
  // Without this guard run() would return as soon as no work was queued, and the threads would
  // end.
  asio::executor_work_guard<asio::io_context::executor_type> work{context.get_executor()};
  std::vector<std::thread> threads;

  Pool() {
    // hardware_concurrency may return 0 when the count is unknown, which clamps to 2.
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    for (unsigned i = 0; i < n; ++i) threads.emplace_back([this] { context.run(); });
  }
  ~Pool() {
    work.reset();
    context.stop();
    for (auto& t : threads) t.join();
  }
};

Pool& Shared() {
  static Pool pool;
  return pool;
}

}  // namespace

asio::io_context& NetIo::Context() { return Shared().context; }

void NetIo::Post(std::function<void()> fn) { asio::post(Context(), std::move(fn)); }

}  // namespace Quivel::DotNetClient
