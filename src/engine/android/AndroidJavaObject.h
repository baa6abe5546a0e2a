#pragma once
// A handle of one Java object. Calls go to the object's C++ side (see JavaTarget).
#include <memory>
#include <string>
#include <vector>

#include "engine/android/JavaTarget.h"

namespace Engine {

class AndroidJavaObject {
 public:
  explicit AndroidJavaObject(JavaValue::Object target);

  template <class... Args>
  JavaValue Call(const std::string& method, Args&&... args) const {
    return target_->Invoke(method, {JavaValue(std::forward<Args>(args))...});
  }
  JavaValue Get(const std::string& field) const { return target_->GetField(field); }

  const JavaValue::Object& target() const { return target_; }

 private:
  JavaValue::Object target_;
};

}  // namespace Engine
