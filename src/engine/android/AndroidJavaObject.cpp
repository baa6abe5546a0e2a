/*
 * Refuses a null target at construction, so Call and Get need no check.
 */
#include "engine/android/AndroidJavaObject.h"

namespace Engine {

AndroidJavaObject::AndroidJavaObject(JavaValue::Object target) : target_(std::move(target)) {
  if (!target_) throw AndroidJavaException("java.lang.NullPointerException");
}

}  // namespace Engine
