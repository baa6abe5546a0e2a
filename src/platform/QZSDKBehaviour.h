#pragma once
// The receiver of the SDK's messages, on the scene object "QZSdk". Each named message goes to
// the bridge callback stored for it in QZSDK; "getCapture" captures the screen. The receiver
// also forwards the engine's error lines to the SDK while it lives.
#include <any>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "platform/SdkLogForwarder.h"

class QZSDKBehaviour : public Engine::Cloneable<QZSDKBehaviour, Engine::Behaviour> {
 public:
  static constexpr const char* kObjectName = "QZSdk";

  QZSDKBehaviour() = default;
  // A copy is a receiver of its own: it subscribes when it wakes.
  QZSDKBehaviour(const QZSDKBehaviour& other);

  // The first live receiver.
  static QZSDKBehaviour* Instance;

  // Makes the object "QZSdk" with a receiver, kept across scene loads.
  static Engine::GameObject* CreateReceiver();
  static void DestroyReceiver(Engine::GameObject* object);

  bool OnMessage(std::string_view message, const std::any& argument) override;

  // What the log forwarding last saw.
  const SdkLogForwarder& forwarding() const { return forwarder_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void getCapture(const std::string& path);
  Engine::Routine CaptureAtEndOfFrame(std::string base, std::string relative);

  SdkLogForwarder forwarder_;
  int logToken_ = -1;
};
