#pragma once
// The host's one switchable logger. Host services write through it rather than straight to the
// engine log so that one static switch silences all of them at once.
#include "engine/log/Log.h"

class Debuger {
 public:
  Debuger() = delete;

  // Read without synchronisation on every call; nothing in the host assigns it after start-up.
  static inline bool isDebug = true;

  // The message goes to the engine log unchanged: no prefix, time or level text.
  template <class T>
  static void Log(const T& log) {
    if (!isDebug) return;
    Engine::Log::Write(Engine::LogType::Log, Engine::Log::ToText(log));
  }

  template <class T>
  static void LogError(const T& log) {
    if (!isDebug) return;
    Engine::Log::Write(Engine::LogType::Error, Engine::Log::ToText(log));
  }
};
