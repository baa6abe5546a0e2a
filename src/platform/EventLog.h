#pragma once
// Analytics events; this platform's analytics service is reached through the SDK instead,
// so both forms do nothing.
#include <map>
#include <string>

class EventLog {
 public:
  static void Event(const std::string& eventId, const std::string& label);
  static void Event(const std::string& eventId, const std::map<std::string, std::string>& attributes);
};
