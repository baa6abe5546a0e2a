#include "bindings/ListConvert.h"
#include "core/TimerManager.h"
#include "engine/js/Binding.h"

namespace {

using Once = JS::Callback<void(int)>;
using Repeat = JS::Callback<bool(int)>;

struct TimerManager_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<TimerManager>()
        .Constructor(JS::New<TimerManager>())
        .Method("tick", &TimerManager::tick)
        .Function("Add",
                  [](int delay, int cycle, Repeat handler) { return TimerManager::Add(delay, cycle, JS::ToFunction(handler)); },
                  [](int delay, Once handler) { return TimerManager::Add(delay, JS::ToFunction(handler)); })
        .Method("add",
                [](TimerManager& tm, int delay, Once handler) { return tm.add(delay, JS::ToFunction(handler)); },
                [](TimerManager& tm, int delay, int cycle, Repeat handler) {
                  return tm.add(delay, cycle, JS::ToFunction(handler));
                })
        .Function("Del", &TimerManager::Del)
        .Method("del", &TimerManager::del)
        .Method("Clear", &TimerManager::Clear)
        .StaticProperty("Ins", [] { return TimerManager::InsPtr(); })
        .Build();
  }
};

const JS::Registrar<TimerManager> kTimerManager("TimerManager", &TimerManager_Wrap::GetRegisterInfo);

}  // namespace
