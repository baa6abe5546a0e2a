// 100,000 timers added with delays spread over the first two wheels, then stepped frame by
// frame until every one has fired; beside the leanest honest timer list doing the same work:
// a binary heap of (due time, serial number, handler) on the same 20 ms ticks, each handler a
// std::function that receives its serial number, popped when its tick comes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "Ratio.h"
#include "core/TimerManager.h"

namespace {
constexpr int kTimers = 100000;
constexpr float kFrame = 1.0f / 60.0f;

int Delay(int i) { return (i * 37) % 60000; }

// Adds every timer, then steps frames until all have fired.
template <class Timers>
void AddAndFireWith(benchmark::State& state) {
  for (auto _ : state) {
    Timers tm;
    int fired = 0;
    for (int i = 0; i < kTimers; ++i) tm.add(Delay(i), [&fired](int) { ++fired; });
    while (fired < kTimers) tm.tick(kFrame);
    benchmark::DoNotOptimize(fired);
  }
  state.SetItemsProcessed(state.iterations() * kTimers);
}

void AddAndFire(benchmark::State& state) { AddAndFireWith<TimerManager>(state); }

class HeapTimers {
 public:
  void add(int delayMs, std::function<void(int)> handler) {
    const std::int64_t ticks = (delayMs + TimerManager::jiffies_msec - 1) / TimerManager::jiffies_msec;
    heap_.push({tick_ + ticks, ++sn_, std::move(handler)});
  }
  void tick(float deltaTime) {
    pending_ += deltaTime * 1000;
    for (; pending_ >= TimerManager::jiffies_msec; pending_ -= TimerManager::jiffies_msec) {
      ++tick_;
      while (!heap_.empty() && heap_.top().due <= tick_) {
        Entry e = std::move(const_cast<Entry&>(heap_.top()));
        heap_.pop();
        e.handler(e.sn);
      }
    }
  }

 private:
  struct Entry {
    std::int64_t due;
    int sn;
    std::function<void(int)> handler;
    bool operator>(const Entry& o) const { return due != o.due ? due > o.due : sn > o.sn; }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> heap_;
  std::int64_t tick_ = 0;
  int sn_ = 0;
  float pending_ = 0;
};

void BareHeap(benchmark::State& state) { AddAndFireWith<HeapTimers>(state); }
}  // namespace

BENCHMARK(AddAndFire)->Unit(benchmark::kMillisecond);
BENCHMARK(BareHeap)->Unit(benchmark::kMillisecond);

const BenchRatio::Watch kRatio("AddAndFire", "BareHeap");

VORN_BENCHMARK_MAIN();
