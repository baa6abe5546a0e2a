#pragma once
// Posts the engine's error, assert and exception lines logged on the main thread to the SDK,
// each distinct line once, cut to what the SDK accepts.
#include <cstddef>
#include <string>

#include "engine/log/Log.h"

class QZSDK;

class SdkLogForwarder {
 public:
  static constexpr std::size_t kMaxBytes = 10240;

  // One line of the engine's log event.
  void OnLog(QZSDK& sdk, const std::string& text, const std::string& stack, Engine::LogType type);

  // The level's pattern with the text and the stack trace, cut to kMaxBytes.
  static std::string Format(const std::string& text, const std::string& stack, Engine::LogType type);

  std::string lastLogString;
  std::string lastLogStackTrace;
  Engine::LogType lastLogType = Engine::LogType::Log;

 private:
  // An error logged while a line is being posted is not posted again, by any forwarder.
  static bool posting_;
};
