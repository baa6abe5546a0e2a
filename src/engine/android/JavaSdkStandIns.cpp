#include "engine/android/JavaSdkStandIns.h"

#include <mutex>

#include "engine/android/JavaBridge.h"

namespace Engine {

namespace {

struct StandIns {
  std::mutex mutex;
  std::shared_ptr<JavaStandIn> bridgeClass, bridgeObject, activity, player;
};

StandIns& standIns() {
  static StandIns s;
  return s;
}

template <class F>
std::shared_ptr<JavaStandIn> Read(F member) {
  std::lock_guard lock(standIns().mutex);
  return standIns().*member;
}

}  // namespace

void JavaSdkStandIns::Install() {
  auto bridgeClass = std::make_shared<JavaStandIn>(kBridgeClass);
  auto bridgeObject = std::make_shared<JavaStandIn>(std::string(kBridgeClass) + " instance");
  bridgeObject->SetResult("getPhoneNotchInfo", "");
  bridgeObject->SetResult("isShowIDCardView", false);
  bridgeClass->SetField(kBridgeField, JavaValue::Object(bridgeObject));

  auto activity = std::make_shared<JavaStandIn>(kActivityClass);
  // A phone with 4 GB; the figure is the activity's own business.
  activity->SetResult("GetMemory", 4096.0f);
  activity->SetResult("getDeviceId", nullptr);

  auto player = std::make_shared<JavaStandIn>(kPlayerClass);
  {
    // The lock is released before registering, so this mutex and the registry's are never held
    // together.
    std::lock_guard lock(standIns().mutex);
    standIns().bridgeClass = bridgeClass;
    standIns().bridgeObject = bridgeObject;
    standIns().activity = activity;
    standIns().player = player;
  }
  JavaBridge::RegisterClass(kBridgeClass, bridgeClass);
  JavaBridge::RegisterClass(kActivityClass, activity);
  JavaBridge::RegisterClass(kPlayerClass, player);
}

std::shared_ptr<JavaStandIn> JavaSdkStandIns::BridgeClass() {
  // Must precede the read: until the defaults are installed, the stored pointers are null.
  JavaBridge::EnsureDefaults();
  return Read(&StandIns::bridgeClass);
}

std::shared_ptr<JavaStandIn> JavaSdkStandIns::BridgeObject() {
  JavaBridge::EnsureDefaults();
  return Read(&StandIns::bridgeObject);
}

std::shared_ptr<JavaStandIn> JavaSdkStandIns::Activity() {
  JavaBridge::EnsureDefaults();
  return Read(&StandIns::activity);
}

std::shared_ptr<JavaStandIn> JavaSdkStandIns::Player() {
  JavaBridge::EnsureDefaults();
  return Read(&StandIns::player);
}

void JavaSdkStandIns::SetBridgeObjectNull() { BridgeClass()->SetField(kBridgeField, nullptr); }

}  // namespace Engine
