#pragma once
// A scriptable stand-in of a Java class or object: records every call in order, answers
// with preset results or failures, and can run a hook on each call (to send SDK replies).
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/android/JavaTarget.h"

namespace Engine {

struct JavaCall {
  std::string method;
  std::vector<JavaValue> args;
};

class JavaStandIn : public JavaTarget {
 public:
  using Hook = std::function<void(const JavaCall&)>;

  explicit JavaStandIn(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }

  JavaValue Invoke(const std::string& method, const std::vector<JavaValue>& args) override;
  JavaValue GetField(const std::string& field) override;

  // Methods answer null unless given a result; a failure is raised on every call until cleared.
  void SetResult(const std::string& method, JavaValue result);
  void SetFailure(const std::string& method, std::string message);
  void ClearFailure(const std::string& method);
  // Reading a field that was never set fails, like a missing Java field.
  void SetField(const std::string& field, JavaValue value);
  // Called after the call is recorded, before the result is returned.
  void SetHook(Hook hook);

  std::vector<JavaCall> Calls() const;
  std::vector<JavaCall> CallsOf(const std::string& method) const;
  std::vector<std::string> MethodNames() const;
  void ClearCalls();

 private:
  std::string name_;
  mutable std::mutex mutex_;
  std::vector<JavaCall> calls_;
  std::map<std::string, JavaValue> results_;
  std::map<std::string, std::string> failures_;
  std::map<std::string, JavaValue> fields_;
  Hook hook_;
};

}  // namespace Engine
