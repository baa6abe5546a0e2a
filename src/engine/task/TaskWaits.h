#pragma once
// Tasks that finish at a point of the frame loop. They are checked in the frame's task phase
// (after the every-frame steps and routines) except the end-of-frame wait, which finishes in
// the frame's last phase. A wait started during a check is first checked in the next frame.
// Start them on the main thread; started elsewhere they are handed to it and begin there.
#include <functional>

#include "engine/task/Task.h"

namespace Engine::Tasks {

enum class DelayType {
  Scaled,    // game time: the sum of the frames' scaled time
  Unscaled,  // the sum of the frames' unscaled time
  Realtime,  // the clock's real time
};

// Finishes at the first check at which the time has advanced by that much since the call; a
// delay of 0 finishes at the next check. Negative throws std::out_of_range naming the value.
Task<void> Delay(int milliseconds, DelayType type = DelayType::Scaled);
Task<void> DelaySeconds(double seconds, DelayType type = DelayType::Scaled);

// Finishes at the next frame's check.
Task<void> NextFrame();

// Polls the predicate at each check, from the next one on; finishes when it returns true. An
// exception from the predicate fails the task.
Task<void> WaitUntil(std::function<bool()> predicate);

// Finishes at the end of the current frame (of the next one when started during that phase).
Task<void> WaitForEndOfFrame();

// Finishes at the next drain of the main-thread queue.
Task<void> Yield();

// The checks of one frame's task phase and end-of-frame phase; the frame loop runs them.
void RunTaskPhase();
void RunEndOfFramePhase();

// Cancels every pending wait and drops the main-thread queue; the coroutines waiting on them
// end silently. Engine::Reset does this.
void CancelPending();

}  // namespace Engine::Tasks
