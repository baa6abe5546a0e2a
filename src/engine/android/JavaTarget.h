#pragma once
// The C++ side of one Java class (static members) or one Java object (instance members).
// The bridge dispatches every call to one of these; headless runs and tests use stand-ins.
#include <string>
#include <vector>

#include "engine/android/JavaValue.h"

namespace Engine {

class JavaTarget {
 public:
  virtual ~JavaTarget() = default;
  // A method call by name. Fails with AndroidJavaException as the Java side would.
  virtual JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) = 0;
  virtual JavaValue GetField(const std::string& field) = 0;
};

}  // namespace Engine
