#include "core/TimerManager.h"

#include <algorithm>

namespace {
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

int TimerManager::now() const { return static_cast<int>(nowTime * 1000.0f); }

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
  innerAdd(static_cast<std::int64_t>(now()) + delay, tm);
  return tm->sn;
}

void TimerManager::innerAdd(std::int64_t deadline, const std::shared_ptr<Timer>& tm) {
  tm->deadline = deadline;
  std::int64_t delay = std::max<std::int64_t>(0, deadline - now());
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

void TimerManager::tick(float deltaTime) {
  // Keeps this instance alive should a handler Clear the shared one.
  auto self = weak_from_this().lock();
  const std::uint64_t started = generation;

  pileSecs += deltaTime;
  nowTime += deltaTime;
  int ticks = 0;
  while (pileSecs >= jiffies_sec) {
    pileSecs -= jiffies_sec;
    ++ticks;
  }
  for (int i = 0; i < ticks; ++i) stepOneTick();

  while (!executeTimers.empty()) {
    std::shared_ptr<Timer> tm = std::move(executeTimers.front());
    executeTimers.pop_front();
    if (tm->deleted || !tm->handler) {
      mapSnTimer.erase(tm->sn);
      continue;
    }
    bool goOn = tm->handler(tm->sn);
    if (generation != started) return;
    if (!goOn || tm->cycle <= 0)
      mapSnTimer.erase(tm->sn);
    else
      innerAdd(static_cast<std::int64_t>(tm->cycle) + now(), tm);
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
