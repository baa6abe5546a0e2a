#include "engine/task/ThreadPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include <openssl/crypto.h>

#include "engine/task/ErrorReport.h"

namespace Engine {
namespace {

thread_local bool onPoolThread = false;

class Workers {
 public:
  explicit Workers(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) threads_.emplace_back([this] { Run(); });
  }
  ~Workers() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void Post(std::function<void()> fn) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(fn));
    }
    wake_.notify_one();
  }
  std::size_t Count() const { return threads_.size(); }

 private:
  void Run() {
    onPoolThread = true;
    for (;;) {
      std::function<void()> fn;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and everything queued has run
        fn = std::move(queue_.front());
        queue_.pop_front();
      }
      detail::RunReportingErrors(fn);
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

std::mutex poolMutex;
std::unique_ptr<Workers> pool;

// Work on the pool uses OpenSSL (transfers over TLS, decryption). OpenSSL frees its state in an
// exit handler and keeps the per-thread state of any thread still running then for ever, so
// the pool must be stopped first: OpenSSL is started before the pool's own exit handler is
// registered, and exit handlers run in reverse order.
void StopAtExit() {
  static std::once_flag once;
  std::call_once(once, [] {
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr);  // with no option it would do nothing
    std::atexit([] {
      if (!onPoolThread) ThreadPool::Shutdown();
    });
  });
}

Workers& Pool() {
  if (!pool) {
    StopAtExit();
    pool = std::make_unique<Workers>(std::max(2u, std::thread::hardware_concurrency()));
  }
  return *pool;
}

}  // namespace

void ThreadPool::Post(std::function<void()> fn) {
  std::lock_guard lock(poolMutex);
  Pool().Post(std::move(fn));
}

std::size_t ThreadPool::ThreadCount() {
  std::lock_guard lock(poolMutex);
  return Pool().Count();
}

bool ThreadPool::IsPoolThread() { return onPoolThread; }

void ThreadPool::Shutdown() {
  if (onPoolThread) throw std::logic_error("the thread pool cannot be shut down from its own thread");
  std::unique_ptr<Workers> stopping;
  {
    std::lock_guard lock(poolMutex);
    stopping = std::move(pool);
  }
  // Joined outside the lock: queued work may post more work, which goes to a fresh pool.
  stopping.reset();
}

}  // namespace Engine
