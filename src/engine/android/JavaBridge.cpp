#include "engine/android/JavaBridge.h"

#include <map>
#include <mutex>

#include "engine/android/JavaSdkStandIns.h"

namespace Engine {

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, JavaValue::Object> classes;
  bool defaultsInstalled = false;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

// The defaults are installed outside the lock: installing registers classes.
void JavaBridge::EnsureDefaults() {
  {
    std::lock_guard lock(registry().mutex);
    if (registry().defaultsInstalled) return;
    // Set before installing: Install calls RegisterClass, which comes back here and would
    // otherwise recurse without end.
    registry().defaultsInstalled = true;
  }
  JavaSdkStandIns::Install();
}

JavaValue::Object JavaBridge::FindClass(const std::string& className) {
  EnsureDefaults();
  std::lock_guard lock(registry().mutex);
  auto it = registry().classes.find(className);
  if (it == registry().classes.end()) {
    throw AndroidJavaException("java.lang.ClassNotFoundException: " + className);
  }
  return it->second;
}

void JavaBridge::RegisterClass(const std::string& className, JavaValue::Object target) {
  // Defaults go in first, so that a later first lookup cannot overwrite the class registered here.
  EnsureDefaults();
  std::lock_guard lock(registry().mutex);
  registry().classes[className] = std::move(target);
}

void JavaBridge::UnregisterClass(const std::string& className) {
  // Without this, removing a default before first use would be undone by the later installation.
  EnsureDefaults();
  std::lock_guard lock(registry().mutex);
  registry().classes.erase(className);
}

void JavaBridge::Reset() {
  {
    std::lock_guard lock(registry().mutex);
    registry().classes.clear();
    // Marked as installed, so that the RegisterClass calls made by Install do not trigger a second
    // installation.
    registry().defaultsInstalled = true;
  }
  JavaSdkStandIns::Install();
}

}  // namespace Engine
