/*
 * Resolves a class name once, when the handle is made; registering another target under that name
 * later does not change existing handles.
 */
#include "engine/android/AndroidJavaClass.h"

#include "engine/android/JavaBridge.h"

namespace Engine {

AndroidJavaClass::AndroidJavaClass(const std::string& className)
    : name_(className), target_(JavaBridge::FindClass(className)) {}

std::shared_ptr<AndroidJavaObject> AndroidJavaClass::GetStaticObject(const std::string& field) const {
  auto object = GetStatic(field).AsObject();
  // Null is caught here because AndroidJavaObject's constructor throws on it.
  if (!object) return {};
  return std::make_shared<AndroidJavaObject>(std::move(object));
}

}  // namespace Engine
