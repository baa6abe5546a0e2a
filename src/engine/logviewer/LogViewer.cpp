/*
 * Records log lines from Awake to OnDestroy through a sink that shares the buffer and drops the
 * oldest beyond the limit.
 */
#include "engine/logviewer/LogViewer.h"

#include "engine/scene/ComponentRegistry.h"

namespace Engine {

std::vector<LogEntry> LogViewer::Lines() const {
  std::lock_guard lock(state_->mutex);
  return {state_->lines.begin(), state_->lines.end()};
}

void LogViewer::Awake() {
  // The limit is copied here, so changing maxLines after Awake has no effect on this sink.
  sink_ = Log::AddSink([state = state_, cap = maxLines](const LogEntry& entry) {
    std::lock_guard lock(state->mutex);
    state->lines.push_back(entry);
    while (state->lines.size() > cap) state->lines.pop_front();
  });
}

void LogViewer::OnDestroy() {
  if (sink_ >= 0) Log::RemoveSink(sink_);
  sink_ = -1;
}

static const bool registered = [] {
  ComponentRegistry::Register<LogViewer>("LogViewer").Field("maxLines", &LogViewer::maxLines);
  return true;
}();

}  // namespace Engine
