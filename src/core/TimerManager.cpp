#include "core/TimerManager.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kBulkSeconds = 1024.0f;

std::shared_ptr<TimerManager>& Shared() {
  static std::shared_ptr<TimerManager> ins;
  return ins;
}
}  // namespace

TimerManager::Wheel::Wheel(std::int64_t size) : dialSize(size), timeRange(size * dial_scale) {}

void TimerManager::Wheel::add(std::int64_t delay, const std::shared_ptr<Timer>& tm) {
  // For a coarser wheel the slot at head takes delays from dialSize to 2 * dialSize - 21.
  std::int64_t offset = (delay - dialSize + jiffies_msec) / dialSize;
  auto slot = static_cast<std::size_t>(((head + offset) % dial_scale + dial_scale) % dial_scale);
  Slot& list = vecDial[slot];
  tm->position = list.insert(list.end(), tm);
  tm->container = &list;
}

TimerManager::TimerManager() : jiffies_sec(static_cast<float>(jiffies_msec) * 0.001f) { init(); }

void TimerManager::init() {
  for (int i = 0; i < 4; ++i) {
    wheels[static_cast<std::size_t>(i)] = std::make_unique<Wheel>(static_cast<std::int64_t>(jiffies_msec) * intpow(256, i));
    if (i > 0) wheels[static_cast<std::size_t>(i - 1)]->nextWheel = wheels[static_cast<std::size_t>(i)].get();
  }
  mapSnTimer.clear();
  executeTimers.clear();
}

std::shared_ptr<TimerManager> TimerManager::InsPtr() {
  auto& ins = Shared();
  if (!ins) ins = std::make_shared<TimerManager>();
  return ins;
}

TimerManager& TimerManager::Ins() { return *InsPtr(); }

void TimerManager::Tick(float deltaTime) { InsPtr()->tick(deltaTime); }

int TimerManager::Add(int delay, Action handler) { return InsPtr()->add(delay, std::move(handler)); }

int TimerManager::Add(int delay, int cycle, Handler handler) {
  return InsPtr()->add(delay, cycle, std::move(handler));
}

void TimerManager::Del(int sn) { InsPtr()->del(sn); }

int TimerManager::intpow(int n, int m) {
  std::uint32_t result = 1;
  for (int i = 0; i < m; ++i) result *= static_cast<std::uint32_t>(n);
  return static_cast<int>(result);
}

std::int64_t TimerManager::nowMs() const { return static_cast<std::int64_t>(nowTime * 1000.0f); }

int TimerManager::now() const {
  // Past 24.8 days of game time the 32-bit reading wraps; the wheel itself counts in 64 bits.
  return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(nowMs())));
}

int TimerManager::fetchSn() {
  nextSn = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextSn) + 1u);
  return nextSn;
}

int TimerManager::add(int delay, Action handler) {
  Handler once;
  if (handler)
    once = [action = std::move(handler)](int sn) {
      action(sn);
      return false;
    };
  return add(delay, 0, std::move(once));
}

int TimerManager::add(int delay, int cycle, Handler handler) {
  auto tm = std::make_shared<Timer>();
  tm->sn = fetchSn();
  tm->cycle = cycle;
  tm->handler = std::move(handler);
  mapSnTimer[tm->sn] = tm;
  innerAdd(nowMs() + delay, tm);
  return tm->sn;
}

void TimerManager::innerAdd(std::int64_t deadline, const std::shared_ptr<Timer>& tm) {
  tm->deadline = deadline;
  std::int64_t delay = std::max<std::int64_t>(0, deadline - nowMs());
  Wheel* wheel = wheels.back().get();
  for (auto& w : wheels) {
    if (w->timeRange > delay) {
      wheel = w.get();
      break;
    }
  }
  wheel->add(delay, tm);
}

void TimerManager::del(int sn) {
  auto it = mapSnTimer.find(sn);
  if (it == mapSnTimer.end()) return;
  innerDel(it->second, true);
}

void TimerManager::innerDel(const std::shared_ptr<Timer>& tm, bool removeFromMap) {
  tm->deleted = true;
  auto keep = tm;
  if (keep->container) {
    keep->container->erase(keep->position);
    keep->container = nullptr;
  }
  if (removeFromMap) mapSnTimer.erase(keep->sn);
}

void TimerManager::stepOneTick() {
  Slot& due = wheels[0]->nextDial();
  for (auto& tm : due) {
    tm->container = nullptr;
    executeTimers.push_back(std::move(tm));
  }
  due.clear();

  for (std::size_t k = 0; k < wheels.size(); ++k) {
    Wheel& wheel = *wheels[k];
    if (wheel.head != Wheel::dial_scale) break;
    wheel.head = 0;
    if (!wheel.nextWheel) continue;
    Slot coarse;
    coarse.swap(wheel.nextWheel->nextDial());
    for (auto& tm : coarse) {
      tm->container = nullptr;
      if (tm->deleted)
        mapSnTimer.erase(tm->sn);
      else
        innerAdd(tm->deadline, tm);
    }
  }
}

void TimerManager::advanceEmpty(std::int64_t ticks) {
  // With no timer in any slot a tick only moves the heads, which count like the digits of one
  // base-256 number.
  std::uint64_t count = 0;
  for (std::size_t k = wheels.size(); k-- > 0;) count = count * Wheel::dial_scale + static_cast<std::uint64_t>(wheels[k]->head);
  count += static_cast<std::uint64_t>(ticks);
  for (auto& wheel : wheels) {
    wheel->head = static_cast<std::int32_t>(count % Wheel::dial_scale);
    count /= Wheel::dial_scale;
  }
}

void TimerManager::tick(float deltaTime) {
  // Keeps this instance alive should a handler Clear the shared one.
  auto self = weak_from_this().lock();
  const std::uint64_t started = generation;

  // A step of no finite length would poison the clock for good.
  if (!std::isfinite(deltaTime)) return;
  pileSecs += deltaTime;
  nowTime += deltaTime;
  std::int64_t ticks = 0;
  // Once the pile is large, subtracting one tick no longer changes it in single precision;
  // the bulk is then counted by division and only the rest by subtraction.
  if (pileSecs >= kBulkSeconds) {
    const double bulk = std::floor(static_cast<double>(pileSecs) / jiffies_sec) - 1;
    ticks = static_cast<std::int64_t>(bulk);
    pileSecs = static_cast<float>(static_cast<double>(pileSecs) - bulk * jiffies_sec);
  }
  while (pileSecs >= jiffies_sec) {
    pileSecs -= jiffies_sec;
    ++ticks;
  }
  if (mapSnTimer.empty() && executeTimers.empty())
    advanceEmpty(ticks);
  else
    for (std::int64_t i = 0; i < ticks; ++i) stepOneTick();

  while (!executeTimers.empty()) {
    std::shared_ptr<Timer> tm = std::move(executeTimers.front());
    executeTimers.pop_front();
    if (tm->deleted || !tm->handler) {
      mapSnTimer.erase(tm->sn);
      continue;
    }
    bool goOn = tm->handler(tm->sn);
    if (generation != started) return;
    // A timer that deleted itself is not placed again: it could never run.
    if (!goOn || tm->cycle <= 0 || tm->deleted)
      mapSnTimer.erase(tm->sn);
    else
      innerAdd(static_cast<std::int64_t>(tm->cycle) + nowMs(), tm);
  }
}

void TimerManager::Clear() {
  ++generation;
  // Emptied rather than freed: a handler running in this instance's step still holds its
  // own timer, and the step must find valid, empty state when it returns.
  mapSnTimer.clear();
  executeTimers.clear();
  for (auto& wheel : wheels) {
    for (auto& slot : wheel->vecDial) slot.clear();
    wheel->head = 0;
  }
  Shared().reset();
}
