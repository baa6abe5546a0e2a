#pragma once
// A C++ implementation of a Java interface, handed to the Java side, which calls its methods
// by name on its own threads.
#include <string>

#include "engine/android/JavaTarget.h"

namespace Engine {

class AndroidJavaProxy : public JavaTarget {
 public:
  explicit AndroidJavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}

  const std::string& javaInterface() const { return javaInterface_; }

  // Interfaces have no fields.
  JavaValue GetField(const std::string& field) override;

 private:
  std::string javaInterface_;
};

}  // namespace Engine
