/*
 * Declares static calls for logging named events with parameters and for setting the user's id and
 * properties. One parameter goes through a typed overload, several go through a map of variants.
 */
#pragma once
// A second analytics service, absent on this platform: every form does nothing.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

class FirebaseEvent {
 public:
  using Value = std::variant<std::string, double, std::int64_t, int, bool>;

  static void LogEvent(const std::string& name, const std::string& parameterName,
                       const std::string& parameterValue);
  static void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);
  static void LogEvent(const std::string& name, const std::string& parameterName,
                       std::int64_t parameterValue);
  // Needed for plain int arguments: without this form, a call with 5 would be ambiguous between
  // double and std::int64_t.
  static void LogEvent(const std::string& name, const std::string& parameterName, int parameterValue);
  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::map<std::string, Value>& events);
  static void SetUserProperty(const std::string& name, const std::string& property);
  static void SetUserId(const std::string& userId);
};
