#pragma once
// One task for many: finishes when every task has finished. Its value lists the values in
// the order given. When some failed it fails with the first failure in that order (every
// other failure counts as seen), and is canceled when the first failure is a cancellation.
#include <exception>
#include <vector>

#include "engine/task/Task.h"

namespace Engine::Tasks {

template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
  std::exception_ptr first;
  std::vector<T> values;
  values.reserve(tasks.size());
  for (auto& task : tasks) {
    try {
      values.push_back(co_await task);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
  co_return values;
}

inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr first;
  for (auto& task : tasks) {
    try {
      co_await task;
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace Engine::Tasks
