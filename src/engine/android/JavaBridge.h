#pragma once
// The registry of Java classes by name. A headless run has no Java side: every class the
// host may look up is registered here with its C++ stand-in. The stand-ins of the SDK and of
// the game's activity are installed on first use (see JavaSdkStandIns.h), so start-up works.
#include <memory>
#include <string>

#include "engine/android/JavaTarget.h"

namespace Engine {

class JavaBridge {
 public:
  // Fails with AndroidJavaException ("java.lang.ClassNotFoundException: NAME") when unknown.
  static JavaValue::Object FindClass(const std::string& className);
  static void RegisterClass(const std::string& className, JavaValue::Object target);
  static void UnregisterClass(const std::string& className);
  // Installs the default stand-ins once.
  static void EnsureDefaults();
  // Back to the default stand-ins, each freshly made (for tests and engine reset).
  static void Reset();
};

}  // namespace Engine
