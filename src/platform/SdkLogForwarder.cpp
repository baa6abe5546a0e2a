#include "platform/SdkLogForwarder.h"

#include "platform/QZSDK.h"

using Engine::LogType;

bool SdkLogForwarder::posting_ = false;

namespace {

// Never leaves half a UTF-8 sequence at the end of a cut text.
std::string CutUtf8(const std::string& text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text;
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string SdkLogForwarder::Format(const std::string& text, const std::string& stack, LogType type) {
  const char* head = "default: ";
  switch (type) {
    case LogType::Error: head = "Error: "; break;
    case LogType::Assert: head = "Assert: "; break;
    case LogType::Exception: head = "nException: "; break;
    default: break;
  }
  return CutUtf8(head + text + "\nstack trace: " + stack, kMaxBytes);
}

void SdkLogForwarder::OnLog(QZSDK& sdk, const std::string& text, const std::string& stack,
                            LogType type) {
  if (posting_ || !sdk.bIsCollcetLog) return;
  if (text.empty() && stack.empty()) return;
  if (text == lastLogString && stack == lastLogStackTrace && type == lastLogType) return;
  lastLogString = text;
  lastLogStackTrace = stack;
  lastLogType = type;
  if (type != LogType::Error && type != LogType::Assert && type != LogType::Exception) return;
  std::string formatted = Format(text, stack, type);
  if (formatted.empty()) return;
  // A failing post must not throw into whoever logged the line; its own error line is
  // logged while posting_ holds, so it is not posted again.
  posting_ = true;
  try {
    sdk.postErrorLog(formatted);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("postErrorLog failed: ") + e.what());
  }
  posting_ = false;
}
