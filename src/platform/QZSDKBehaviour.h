#pragma once
// The receiver of the SDK's messages on the scene object "QZSdk".
namespace Engine {
class GameObject;
}

class QZSDKBehaviour {
 public:
  static Engine::GameObject* CreateReceiver();
  static void DestroyReceiver(Engine::GameObject* object);
};
