#include "platform/EventLog.h"

void EventLog::Event(const std::string&) {}
void EventLog::Event(const std::string&, const std::string&) {}
void EventLog::Event(const std::string&, const Attributes&) {}
void EventLog::Event(const std::string&, const Attributes&, int) {}
void EventLog::Pay(double, PaySource, double) {}
void EventLog::Pay(double, int, double) {}
void EventLog::Pay(double, PaySource, const std::string&, int, double) {}
void EventLog::ProfileSignIn(const std::string&) {}
void EventLog::ProfileSignIn(const std::string&, const std::string&) {}
void EventLog::ProfileSignOff() {}
