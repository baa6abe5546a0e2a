/*
 * Delivers each log line to the subscribers registered at that moment. Two token-keyed maps behind
 * one mutex hold them: sinks get lines from any thread, handlers only those written on the main
 * thread. Write copies them under the lock and calls the copies after releasing it, so subscribers
 * run on the logging thread. LogCapture and the stdout printer are ordinary sinks with locks of
 * their own.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <map>

#include "engine/core/MainThread.h"

namespace Engine {
namespace {
struct Registry {
  std::mutex mutex;
  // One counter serves both maps, so a sink and a handler do not share a token; the first one
  // given is 1.
  int next = 1;
  std::map<int, Log::Sink> sinks;
  std::map<int, Log::MainThreadHandler> handlers;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

char LogLetter(LogType type) {
  switch (type) {
    case LogType::Error: return 'E';
    case LogType::Assert: return 'A';
    case LogType::Warning: return 'W';
    case LogType::Log: return 'I';
    case LogType::Exception: return 'X';
  }
  return '?';
}

void Log::Write(LogType type, std::string message, std::string stack) {
  LogEntry entry{type, std::move(message), std::move(stack), IsMainThread()};
  // Copy the subscribers so that a sink may log or unsubscribe without deadlock.
  std::vector<Sink> sinks;
  std::vector<MainThreadHandler> handlers;
  {
    auto& r = Reg();
    std::lock_guard lock(r.mutex);
    for (auto& [_, s] : r.sinks) sinks.push_back(s);
    if (entry.mainThread)
      for (auto& [_, h] : r.handlers) handlers.push_back(h);
  }
  // Map order is token order, so subscribers run in the order they were added, sinks first. One
  // removed after the copy was taken still gets this line.
  for (auto& s : sinks) s(entry);
  for (auto& h : handlers) h(entry.message, entry.stack, entry.type);
}

int Log::AddSink(Sink sink) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  int token = r.next++;
  r.sinks.emplace(token, std::move(sink));
  return token;
}

void Log::RemoveSink(int token) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  r.sinks.erase(token);
}

int Log::AddMainThreadHandler(MainThreadHandler handler) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  int token = r.next++;
  r.handlers.emplace(token, std::move(handler));
  return token;
}

void Log::RemoveMainThreadHandler(int token) {
  auto& r = Reg();
  std::lock_guard lock(r.mutex);
  r.handlers.erase(token);
}

LogCapture::LogCapture() {
  // The sink runs on whichever thread logs, so mutex_ guards entries_ here and in the readers
  // below.
  token_ = Log::AddSink([this](const LogEntry& e) {
    std::lock_guard lock(mutex_);
    entries_.push_back(e);
  });
}

LogCapture::~LogCapture() { Log::RemoveSink(token_); }

std::vector<LogEntry> LogCapture::Entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<std::string> LogCapture::Messages() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& e : entries_) out.push_back(e.message);
  return out;
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (auto& e : entries_)
    if (e.type == type && e.message.find(text) != std::string::npos) return true;
  return false;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

int AddStdoutSink() {
  // Shared by the sinks added here, so a message and its stack stay adjacent when several threads
  // log.
  static std::mutex out;
  return Log::AddSink([](const LogEntry& e) {
    std::lock_guard lock(out);
    std::fprintf(stdout, "%c %s\n", LogLetter(e.type), e.message.c_str());
    if (!e.stack.empty()) std::fprintf(stdout, "%s\n", e.stack.c_str());
    std::fflush(stdout);
  });
}

}  // namespace Engine
