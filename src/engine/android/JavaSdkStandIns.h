#pragma once
// The Java side of a headless run: stand-ins of the maker's SDK bridge class (whose static
// field holds the bridge object, or null), of the game's own activity class, and of the
// engine's Java player class. Every call is recorded; results, failures and replies are set
// through the JavaStandIn accessors.
#include <memory>

#include "engine/android/JavaStandIn.h"

namespace Engine {

class JavaSdkStandIns {
 public:
  static constexpr const char* kBridgeClass = "com.halvoplay.orlixCall.OrlixCallImpl";
  static constexpr const char* kBridgeField = "orlixCall";
  static constexpr const char* kActivityClass = "com.vorn.quillan.VornActivity";
  static constexpr const char* kPlayerClass = "com.vorn.engine.EnginePlayer";

  // Registers fresh stand-ins of the three classes (called by JavaBridge on first use).
  static void Install();

  static std::shared_ptr<JavaStandIn> BridgeClass();
  // The object in the bridge class's static field; it stays reachable here when the field
  // is set to null.
  static std::shared_ptr<JavaStandIn> BridgeObject();
  static std::shared_ptr<JavaStandIn> Activity();
  static std::shared_ptr<JavaStandIn> Player();
  // The bridge class's field then reads null: the SDK is not there.
  static void SetBridgeObjectNull();
};

}  // namespace Engine
