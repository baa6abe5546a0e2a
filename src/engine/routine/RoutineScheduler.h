#pragma once
// Steps every running routine; the frame loop calls it in the Routines and EndOfFrame phases.
#include <cstddef>
#include <exception>

#include "engine/routine/Routine.h"

namespace Engine {

class RoutineScheduler {
 public:
  // Runs the body up to its first wait. An owner that is gone or inactive starts nothing (an
  // error is logged) and the handle names nothing.
  static RoutineHandle Start(Component& owner, Routine routine);
  static void Stop(RoutineHandle handle);
  static void StopAll(const Component& owner);
  // Resumes routines whose wait is over (all but end-of-frame waits).
  static void RunFrame();
  static void RunEndOfFrame();
  static std::size_t RunningCount();
  // The exception that ended a routine, handed over once (null for one that ended otherwise or
  // was asked already). Routines waiting on it are resumed all the same; this lets the one
  // that started it see that it failed. Only the latest failures are kept.
  static std::exception_ptr TakeFailure(RoutineHandle handle);
  // Drops every routine without resuming it (engine reset).
  static void Clear();
};

}  // namespace Engine
