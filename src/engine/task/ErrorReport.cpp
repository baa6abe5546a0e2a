/*
 * Turns escaped exceptions into engine log lines, so that one failing piece of work does not stop
 * its caller.
 */
#include "engine/task/ErrorReport.h"

#include <string>

#include "engine/log/Log.h"

namespace Engine::detail {

namespace {
std::string DescribeError(const std::exception_ptr& error) {
  try {
    // Rethrown because an exception_ptr cannot be inspected directly; the handlers pick the text.
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

void ReportUnhandled(const std::exception_ptr& error) {
  Log::Error("Unhandled error in a task: " + DescribeError(error));
}

void RunReportingErrors(const std::function<void()>& fn) {
  try {
    fn();
  } catch (...) {
    ReportUnhandled(std::current_exception());
  }
}

}  // namespace Engine::detail
