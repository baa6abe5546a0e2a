#include "platform/QZSDKBehaviour.h"

Engine::GameObject* QZSDKBehaviour::CreateReceiver() { return nullptr; }
void QZSDKBehaviour::DestroyReceiver(Engine::GameObject*) {}
