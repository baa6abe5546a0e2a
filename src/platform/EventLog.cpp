#include "platform/EventLog.h"

void EventLog::Event(const std::string&, const std::string&) {}

void EventLog::Event(const std::string&, const std::map<std::string, std::string>&) {}
