#pragma once
// The shared state behind operation handles (internal to the catalogue; use
// AsyncOperationHandle).
#include <any>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "engine/catalog/AsyncOperationStatus.h"

namespace Engine::detail {

struct Operation {
  std::uint64_t id = 0;
  // The key the operation was started with; the test probes match it.
  std::string key;
  // Keys located for it (addresses): the probes match these too.
  std::vector<std::string> locatedKeys;
  int priority = 0;
  int references = 1;
  bool valid = true;
  bool done = false;
  AsyncOperationStatus status = AsyncOperationStatus::None;
  std::any result;
  std::exception_ptr exception;
  std::string error;
  // Does the work and sets `result`; throws to fail. Runs once.
  std::function<void(Operation&)> work;
  // Gives back what the result holds, when the last reference is released.
  std::function<void(Operation&)> release;
  // Completion callbacks waiting for the next catalogue update.
  std::vector<std::function<void()>> callbacks;
  bool queued = false;
  // Released by the catalogue once its completion callbacks ran.
  bool autoRelease = false;
};

}  // namespace Engine::detail
