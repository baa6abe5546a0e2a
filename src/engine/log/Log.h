#pragma once
// The engine log: every line of the host and the engine goes through here.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// One letter per level, as the host app prints them: E, A, W, I, X.
char LogLetter(LogType type);

struct LogEntry {
  LogType type;
  std::string message;
  std::string stack;
  bool mainThread;
};

class Log {
 public:
  using Sink = std::function<void(const LogEntry&)>;
  using MainThreadHandler =
      std::function<void(const std::string& text, const std::string& stack, LogType type)>;

  static void Write(LogType type, std::string message, std::string stack = {});
  static void Info(std::string message) { Write(LogType::Log, std::move(message)); }
  static void Warning(std::string message) { Write(LogType::Warning, std::move(message)); }
  static void Error(std::string message) { Write(LogType::Error, std::move(message)); }
  static void Exception(std::string message, std::string stack = {}) {
    Write(LogType::Exception, std::move(message), std::move(stack));
  }

  // Any streamable value rendered as text; null pointers as "Null".
  template <class T>
  static std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_pointer_v<T>) {
      if (value == nullptr) return "Null";
      std::ostringstream os;
      os << value;
      return os.str();
    } else {
      std::ostringstream os;
      os << value;
      return os.str();
    }
  }

  // Sinks see every line from any thread. Returns a token for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int token);

  // The engine's log event: only lines logged on the main thread reach these handlers.
  static int AddMainThreadHandler(MainThreadHandler handler);
  static void RemoveMainThreadHandler(int token);
};

// Collects log lines for tests while it lives.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> Entries() const;
  std::vector<std::string> Messages() const;
  // True when some line contains the text (at the given level, when one is given).
  bool Contains(std::string_view text) const;
  bool Contains(LogType type, std::string_view text) const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
  int token_;
};

// Prints "LEVEL message" lines to standard output (the host app's sink).
int AddStdoutSink();

}  // namespace Engine
