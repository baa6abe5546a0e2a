#pragma once
// A handle of one Java class by its full name. Making the handle looks the class up and fails
// with AndroidJavaException when it is unknown.
#include <memory>
#include <string>

#include "engine/android/AndroidJavaObject.h"

namespace Engine {

class AndroidJavaClass {
 public:
  explicit AndroidJavaClass(const std::string& className);

  template <class... Args>
  JavaValue CallStatic(const std::string& method, Args&&... args) const {
    return target_->Invoke(method, {JavaValue(std::forward<Args>(args))...});
  }
  JavaValue GetStatic(const std::string& field) const { return target_->GetField(field); }
  // A static field read as a Java object; empty when the field holds null.
  std::shared_ptr<AndroidJavaObject> GetStaticObject(const std::string& field) const;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
  JavaValue::Object target_;
};

}  // namespace Engine
