/*
 * Logs lines and checks who receives them: sinks get lines from any thread, main-thread handlers
 * only those of the main thread. Each test registers by token and removes the handler again, since
 * its lambda refers to locals.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/log/Log.h"

using namespace Engine;

TEST(Log, SinksSeeEveryLineButTheEventOnlyMainThreadLines) {
  LogCapture capture;
  std::vector<std::string> mainLines;
  int token = Log::AddMainThreadHandler(
      [&](const std::string& text, const std::string&, LogType) { mainLines.push_back(text); });
  Log::Info("from main");
  // Joining at once means the worker's line has been logged before the checks run.
  std::thread([] { Log::Warning("from worker"); }).join();
  Log::RemoveMainThreadHandler(token);

  EXPECT_TRUE(capture.Contains(LogType::Log, "from main"));
  EXPECT_TRUE(capture.Contains(LogType::Warning, "from worker"));
  EXPECT_EQ(mainLines, std::vector<std::string>{"from main"});
}

TEST(Log, LevelLettersAndValueText) {
  EXPECT_EQ(LogLetter(LogType::Error), 'E');
  EXPECT_EQ(LogLetter(LogType::Assert), 'A');
  EXPECT_EQ(LogLetter(LogType::Warning), 'W');
  EXPECT_EQ(LogLetter(LogType::Log), 'I');
  EXPECT_EQ(LogLetter(LogType::Exception), 'X');
  EXPECT_EQ(Log::ToText(42), "42");
  EXPECT_EQ(Log::ToText(static_cast<int*>(nullptr)), "Null");
}

TEST(Log, ASinkMayLogWithoutDeadlock) {
  LogCapture capture;
  bool inside = false;
  int token = Log::AddSink([&](const LogEntry& e) {
    // The sink is entered again for "inner"; the flag and the text comparison keep it from logging
    // without end.
    if (!inside && e.message == "outer") {
      inside = true;
      Log::Info("inner");
    }
  });
  Log::Info("outer");
  Log::RemoveSink(token);
  EXPECT_TRUE(capture.Contains("inner"));
}
