/*
 * Answers every field read with a NoSuchFieldError naming the field and interface.
 */
#include "engine/android/AndroidJavaProxy.h"

namespace Engine {

JavaValue AndroidJavaProxy::GetField(const std::string& field) {
  throw AndroidJavaException("java.lang.NoSuchFieldError: no field " + field + " in " + javaInterface_);
}

}  // namespace Engine
