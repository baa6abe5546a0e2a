#pragma once
#include <stdexcept>

namespace Engine {

// What Result() and an await raise for a canceled task: one whose producer went away without
// finishing it (the engine was reset while the task waited). A coroutine that lets it pass
// ends canceled, not failed, and a canceled task is never reported as an unhandled error.
class TaskCanceledError : public std::runtime_error {
 public:
  TaskCanceledError() : std::runtime_error("the task was canceled") {}
};

}  // namespace Engine
