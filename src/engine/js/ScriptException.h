#pragma once
// Exceptions that cross the boundary between host code and scripts.
#include <stdexcept>
#include <string>

namespace JS {

// An exception raised by script code and seen by the host: a script callback the host called
// threw, or an evaluated text failed. Carries the script's message and its stack with chunk names.
class ScriptException : public std::runtime_error {
 public:
  ScriptException(std::string message, std::string stack)
      : std::runtime_error(message), message_(std::move(message)), stack_(std::move(stack)) {}
  const std::string& Message() const { return message_; }
  const std::string& Stack() const { return stack_; }

 private:
  std::string message_;
  std::string stack_;
};

// A host exception that knows its own stack text. Any std::exception may be thrown from a
// member; this one lets the thrower say where it came from.
class HostException : public std::runtime_error {
 public:
  HostException(std::string message, std::string stack = {})
      : std::runtime_error(std::move(message)), stack_(std::move(stack)) {}
  const std::string& StackTrace() const { return stack_; }

 private:
  std::string stack_;
};

// A member used on a receiver that is missing, of another class or already destroyed.
class NullReferenceException : public HostException {
 public:
  NullReferenceException() : HostException("Object reference not set to an instance of an object.") {}
};

// The text a log line gives for an exception: for a script error its stack, which names the
// files and lines, under its message; for any other its message.
std::string Describe(const std::exception& error);

// Thrown inside a member callback after a script exception has been set on the engine: the
// dispatcher returns at once and leaves the pending script exception in place.
struct ScriptExceptionPending {};

}  // namespace JS
