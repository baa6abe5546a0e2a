#pragma once
// Runs a step on the engine's main thread: at once when already there, otherwise at the
// main thread's next step.
#include <functional>

namespace Platform {

void RunOnMainThread(std::function<void()> step);

}  // namespace Platform
