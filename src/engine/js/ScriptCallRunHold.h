#pragma once
// Internal to the script layer: what a run of script calls (ScriptCallRun) holds.
#include <v8.h>

namespace JS::detail {

struct EnvState;

// Leaves the environment when the current run holds it entered; an environment calls this
// before it is disposed, so that no run leaves a disposed isolate afterwards.
void LeaveHeldEnvironment(EnvState* env);

// Host code running for a script (a member, constructor or callback that a script called):
// script frames lie below it on the stack. Counted so that a call into a script from there
// keeps a guard of its own, as the engine needs.
inline thread_local int tHostCallsFromScript = 0;
struct HostCallFromScript {
  HostCallFromScript() { ++tHostCallsFromScript; }
  ~HostCallFromScript() { --tHostCallsFromScript; }
  HostCallFromScript(const HostCallFromScript&) = delete;
  HostCallFromScript& operator=(const HostCallFromScript&) = delete;
};

// A number for a call's argument: inside a run that holds the environment, the same value
// written again and again (the frame time handed to every handler) is made once.
v8::Local<v8::Value> NumberValue(EnvState* env, double v);

}  // namespace JS::detail
