/*
 * Writes the engine's log messages to one file shared by every instance. LogStart subscribes the
 * callback and opens the file, the callback appends an entry per message, and Stop closes the file
 * and ends the subscription. An open FileWriter is what marks logging as running: the callback and
 * Stop do nothing without it.
 */
#include "core/WriteLog.h"

#include <algorithm>
#include <filesystem>

#include "core/LocalTimeText.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"

std::FILE* WriteLog::FileWriter = nullptr;
std::string WriteLog::path;
int WriteLog::subscription = 0;

namespace {
const char* TypeName(Engine::LogType type) {
  switch (type) {
    case Engine::LogType::Error: return "Error";
    case Engine::LogType::Assert: return "Assert";
    case Engine::LogType::Warning: return "Warning";
    case Engine::LogType::Log: return "Log";
    case Engine::LogType::Exception: return "Exception";
  }
  return "Log";
}

[[maybe_unused]] const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<WriteLog>("WriteLog");
  return true;
}();
}  // namespace

void WriteLog::LogStart() {
  // 0 stands for "not subscribed"; the check keeps a second instance from adding the callback
  // again, which would write each message twice.
  if (subscription == 0) subscription = Engine::Log::AddMainThreadHandler(&WriteLog::LogCallback);
  Engine::Log::Error("开始写入日志");
  if (FileWriter) return;  // another instance already opened the shared file

  const std::string folder = Engine::Application::dataPath() + "/Log";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  std::string stamp = Vorn::LocalDateTimeText();
  // Spaces, slashes and colons cannot stay in a file name: "2024/5/6 7:08:09" would become
  // "2024_5_6_7_08_09".
  std::replace_if(stamp.begin(), stamp.end(), [](char c) { return c == ' ' || c == '/' || c == ':'; }, '_');
  const std::string file = folder + "/" + stamp + "_Log.txt";
  // Appending: a second start within the same second adds to the file instead of overwriting
  // the head of the earlier one.
  FileWriter = std::fopen(file.c_str(), "ab");
  if (FileWriter) path = file;
}

void WriteLog::LogCallback(const std::string& condition, const std::string& stackTrace, Engine::LogType type) {
  if (!FileWriter) return;
  std::string entry = Vorn::LocalDateTimeText() + " 【" + TypeName(type) + "】【" + stackTrace + "】:" + condition + "\n\n";
  std::fwrite(entry.data(), 1, entry.size(), FileWriter);
  // Flushed after each entry, so that a crash does not lose text still in the stdio buffer.
  std::fflush(FileWriter);
}

void WriteLog::Update() {
  // The release of S counts, and left Control must still be down in that frame.
  if (Engine::Input::GetKey(Engine::KeyCode::LeftControl) && Engine::Input::GetKeyUp(Engine::KeyCode::S)) Stop();
}

// Quit followed by destruction calls this twice; the second call returns at once.
void WriteLog::Stop() {
  if (!FileWriter) return;
  Engine::Log::Error("日志写入结束");
  std::fclose(FileWriter);
  FileWriter = nullptr;
  path.clear();
  Engine::Log::RemoveMainThreadHandler(subscription);
  subscription = 0;
}

std::string WriteLog::CurrentPath() { return path; }
