#include "platform/QZSDK.h"

bool QZSDK::IsStarted() { return false; }

void QZSDK::customizeEvent(int, const std::string&) {
  if (!IsStarted()) return;
}
