#pragma once
// The bridge to the maker's SDK. Every Java call is skipped until the bridge is started.
#include <string>

class QZSDK {
 public:
  static bool IsStarted();
  static void customizeEvent(int eventId, const std::string& customizeEvent);
};
