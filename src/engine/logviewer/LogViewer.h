#pragma once
// The in-game log viewer of development builds. Headless, it keeps the most recent log lines
// it has seen (what a player would scroll through) while it lives.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class LogViewer : public Cloneable<LogViewer, Behaviour> {
 public:
  static constexpr const char* kName = "LogViewer";
  // Where its object template lies in the built-in resources.
  static constexpr const char* kTemplate = "templates/LogViewer.json";

  std::size_t maxLines = 1000;

  LogViewer() = default;
  LogViewer(const LogViewer& other) : Cloneable(other), maxLines(other.maxLines) {}

  std::vector<LogEntry> Lines() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  // Shared with the sink: a line logged on another thread may still be delivered after the
  // viewer is gone.
  struct Lines_ {
    std::mutex mutex;
    std::deque<LogEntry> lines;
  };
  std::shared_ptr<Lines_> state_ = std::make_shared<Lines_>();
  int sink_ = -1;
};

}  // namespace Engine
