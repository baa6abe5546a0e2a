/*
 * Carries a text from any thread to a named scene object: Send queues it, and Deliver later finds
 * the object and hands it over. The object is looked up at delivery, so one created after Send can
 * still receive it. Queued deliveries drop Deliver's result; the warnings are then the only trace
 * of a failure.
 */
#include "engine/android/AndroidMessages.h"

#include <any>

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/task/MainThreadQueue.h"

namespace Engine {

void AndroidMessages::Send(std::string objectName, std::string methodName, std::string text) {
  MainThreadQueue::Post([objectName = std::move(objectName), methodName = std::move(methodName),
                         text = std::move(text)] { Deliver(objectName, methodName, text); });
}

bool AndroidMessages::Deliver(const std::string& objectName, const std::string& methodName,
                              const std::string& text) {
  GameObject* target = GameObject::Find(objectName);
  if (!target) {
    Log::Warning("SendMessage: object " + objectName + " not found!");
    return false;
  }
  if (!target->SendMessage(methodName, std::any(text))) {
    Log::Warning("SendMessage " + methodName + " has no receiver!");
    return false;
  }
  return true;
}

}  // namespace Engine
