#pragma once
// Work that runs with nobody to hand its failure to (queue items, pool jobs, callbacks) runs
// through here: an escaping exception becomes an unhandled-error line in the engine log and
// the caller carries on.
#include <exception>
#include <functional>

namespace Engine::detail {

void ReportUnhandled(const std::exception_ptr& error);
void RunReportingErrors(const std::function<void()>& fn);

}  // namespace Engine::detail
