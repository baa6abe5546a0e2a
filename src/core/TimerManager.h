#pragma once
// Millisecond timers on the game's frame clock, 20 ms per tick, kept in a hierarchical timing
// wheel of four wheels of 256 slots. Every timer is known by a serial number (from 1) that its
// handler receives and that cancels it. Main thread only.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

class TimerManager : public std::enable_shared_from_this<TimerManager> {
 public:
  // Returns whether a cyclic timer goes on.
  using Handler = std::function<bool(int)>;
  using Action = std::function<void(int)>;

  struct Timer;
  using Slot = std::list<std::shared_ptr<Timer>>;

  struct Timer {
    std::int32_t sn = 0;
    std::int32_t cycle = 0;
    // Manager time in milliseconds, 64-bit so that a long delay late in a session cannot wrap.
    std::int64_t deadline = 0;
    Handler handler;
    bool deleted = false;
    Slot* container = nullptr;
    Slot::iterator position;
  };

  class Wheel {
   public:
    static constexpr std::int32_t dial_scale = 256;
    explicit Wheel(std::int64_t dialSize);
    // The slot at head; head moves on and is wrapped by the manager's step.
    Slot& nextDial() { return vecDial[static_cast<std::size_t>(head++)]; }
    void add(std::int64_t delay, const std::shared_ptr<Timer>& tm);

    std::int32_t head = 0;
    std::array<Slot, dial_scale> vecDial;
    std::int64_t dialSize;
    std::int64_t timeRange;
    Wheel* nextWheel = nullptr;
  };

  static constexpr std::int32_t jiffies_msec = 20;

  TimerManager();

  // The shared instance: built on first use and again after Clear.
  static TimerManager& Ins();
  static std::shared_ptr<TimerManager> InsPtr();
  static void Tick(float deltaTime);
  static int Add(int delay, Action handler);
  static int Add(int delay, int cycle, Handler handler);
  static void Del(int sn);

  void tick(float deltaTime);
  int add(int delay, Action handler);
  int add(int delay, int cycle, Handler handler);
  void del(int sn);
  // Drops every timer and forgets the shared instance, whichever instance it is called on.
  // Safe from inside a handler: the running step stops after that handler.
  void Clear();

  int now() const;
  int fetchSn();
  static int intpow(int n, int m);

  std::size_t liveTimers() const { return mapSnTimer.size(); }
  float pileSeconds() const { return pileSecs; }

 private:
  void init();
  std::int64_t nowMs() const;
  void innerAdd(std::int64_t deadline, const std::shared_ptr<Timer>& tm);
  void innerDel(const std::shared_ptr<Timer>& tm, bool removeFromMap = true);
  void stepOneTick();
  void advanceEmpty(std::int64_t ticks);

  std::int32_t nextSn = 0;
  float jiffies_sec;
  std::array<std::unique_ptr<Wheel>, 4> wheels;
  float pileSecs = 0;
  float nowTime = 0;
  std::unordered_map<std::int32_t, std::shared_ptr<Timer>> mapSnTimer;
  std::deque<std::shared_ptr<Timer>> executeTimers;
  // Bumped by Clear so that a step in progress knows its state was discarded.
  std::uint64_t generation = 0;
};
