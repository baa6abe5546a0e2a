#pragma once
// Copies every engine log message of the main thread into a file in the folder "Log" under
// the application's data folder, named by the time it was opened. Control+S, destruction or
// quit closes it. The state is shared by every instance.
#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"

class WriteLog : public Engine::Cloneable<WriteLog, Engine::Behaviour> {
 public:
  // Opens the file and subscribes to the main-thread log event.
  void LogStart();
  static void LogCallback(const std::string& condition, const std::string& stackTrace, Engine::LogType type);
  // The open file's path; empty while none is open.
  static std::string CurrentPath();

 protected:
  void Start() override { LogStart(); }
  void Update() override;
  void OnDestroy() override { Stop(); }
  void OnApplicationQuit() override { Stop(); }

 private:
  static void Stop();
  static std::FILE* FileWriter;
  static std::string path;
  static int subscription;
};
