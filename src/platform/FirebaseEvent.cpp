/*
 * Empty bodies for the whole interface: arguments are dropped unread.
 */
#include "platform/FirebaseEvent.h"

void FirebaseEvent::LogEvent(const std::string&, const std::string&, const std::string&) {}
void FirebaseEvent::LogEvent(const std::string&, const std::string&, double) {}
void FirebaseEvent::LogEvent(const std::string&, const std::string&, std::int64_t) {}
// A bool argument also arrives here, since it promotes to int in preference to the wider number
// types.
void FirebaseEvent::LogEvent(const std::string&, const std::string&, int) {}
void FirebaseEvent::LogEvent(const std::string&) {}
void FirebaseEvent::LogEvent(const std::string&, const std::map<std::string, Value>&) {}
void FirebaseEvent::SetUserProperty(const std::string&, const std::string&) {}
void FirebaseEvent::SetUserId(const std::string&) {}
