#include "engine/ui/UITimers.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/task/ErrorReport.h"

namespace Engine::UI {
namespace {

struct Timer {
  int token;
  const void* key;
  float interval;
  int repeat;  // calls left; 0 for no limit
  float elapsed = 0;
  UITimers::Callback callback;
  bool removed = false;
};

struct State {
  std::vector<std::shared_ptr<Timer>> timers;
  int nextToken = 1;
};

State& S() {
  static State& s = *new State;
  return s;
}

// On first use, so that programs without interface timers have no hook.
void Hook() {
  [[maybe_unused]] static const int token = (AddResetHandler(UITimers::Clear),
      FrameHooks::Add(FramePhase::Update, [] { UITimers::Advance(Time::unscaledDeltaTime); }));
}

void Erase(const std::function<bool(const Timer&)>& match) {
  for (auto& t : S().timers)
    if (match(*t)) t->removed = true;
  std::erase_if(S().timers, [](const std::shared_ptr<Timer>& t) { return t->removed; });
}

}  // namespace

int UITimers::Add(float interval, int repeat, Callback callback, const void* key) {
  Hook();
  auto& s = S();
  auto timer = std::make_shared<Timer>(
      Timer{s.nextToken++, key, std::max(interval, 0.0f), std::max(repeat, 0), 0, std::move(callback)});
  s.timers.push_back(timer);
  return timer->token;
}

void UITimers::Remove(int token) {
  Erase([token](const Timer& t) { return t.token == token; });
}

void UITimers::RemoveKey(const void* key) {
  if (key == nullptr) return;
  Erase([key](const Timer& t) { return t.key == key; });
}

bool UITimers::Exists(int token) {
  const auto& timers = S().timers;
  return std::any_of(timers.begin(), timers.end(), [token](const auto& t) { return t->token == token; });
}

int UITimers::count() { return static_cast<int>(S().timers.size()); }

void UITimers::Clear() {
  Erase([](const Timer&) { return true; });
}

void UITimers::Advance(float seconds) {
  // Timers added by a callback start counting in the next step.
  const auto snapshot = S().timers;
  for (const auto& timer : snapshot) {
    if (timer->removed) continue;
    timer->elapsed += seconds;
    if (timer->elapsed < timer->interval) continue;
    // A long frame makes one call, not a burst of calls to catch up.
    timer->elapsed = timer->interval > 0 && timer->elapsed - timer->interval < timer->interval
                         ? timer->elapsed - timer->interval
                         : 0;
    const bool last = timer->repeat == 1;
    if (timer->repeat > 0) --timer->repeat;
    // The last call's timer is gone before the callback runs, so the callback may add it again.
    if (last) Remove(timer->token);
    auto callback = timer->callback;
    if (callback) detail::RunReportingErrors(callback);
  }
}

}  // namespace Engine::UI
