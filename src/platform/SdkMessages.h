#pragma once
// The named one-text messages the SDK sends to the receiver object, and which bridge
// callback each one reaches.
#include <string>

class QZSDK;

class SdkMessages {
 public:
  // Invokes the bridge callback of the message with the text when that callback is set.
  // Returns false for a name that is not an SDK message (nothing is called).
  static bool Deliver(QZSDK& sdk, const std::string& message, const std::string& text);
  static bool IsKnown(const std::string& message);
};
