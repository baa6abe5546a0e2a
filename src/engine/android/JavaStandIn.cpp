/*
 * Plays back a scripted Java target: the setters fill tables of results, failures and fields, and
 * Invoke and GetField answer from them. One mutex guards the tables, the call record and the hook,
 * and the readers return copies, so a caller can go through the calls while new ones arrive.
 */
#include "engine/android/JavaStandIn.h"

namespace Engine {

JavaValue JavaStandIn::Invoke(const std::string& method, const std::vector<JavaValue>& args) {
  JavaCall call{method, args};
  Hook hook;
  JavaValue result;
  {
    std::lock_guard lock(mutex_);
    // Recorded before the failure lookup, so a call that is set to fail still shows in Calls. A
    // failure wins over a result set for the same method, and it skips the hook.
    calls_.push_back(call);
    if (auto f = failures_.find(method); f != failures_.end()) throw AndroidJavaException(f->second);
    if (auto r = results_.find(method); r != results_.end()) result = r->second;
    hook = hook_;
  }
  if (hook) hook(call);
  return result;
}

JavaValue JavaStandIn::GetField(const std::string& field) {
  std::lock_guard lock(mutex_);
  auto it = fields_.find(field);
  if (it == fields_.end()) {
    throw AndroidJavaException("java.lang.NoSuchFieldError: no field " + field + " in " + name_);
  }
  return it->second;
}

void JavaStandIn::SetResult(const std::string& method, JavaValue result) {
  std::lock_guard lock(mutex_);
  results_[method] = std::move(result);
}

void JavaStandIn::SetFailure(const std::string& method, std::string message) {
  std::lock_guard lock(mutex_);
  failures_[method] = std::move(message);
}

void JavaStandIn::ClearFailure(const std::string& method) {
  std::lock_guard lock(mutex_);
  failures_.erase(method);
}

void JavaStandIn::SetField(const std::string& field, JavaValue value) {
  std::lock_guard lock(mutex_);
  fields_[field] = std::move(value);
}

void JavaStandIn::SetHook(Hook hook) {
  std::lock_guard lock(mutex_);
  hook_ = std::move(hook);
}

std::vector<JavaCall> JavaStandIn::Calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<JavaCall> JavaStandIn::CallsOf(const std::string& method) const {
  std::lock_guard lock(mutex_);
  std::vector<JavaCall> out;
  for (const auto& c : calls_) {
    if (c.method == method) out.push_back(c);
  }
  return out;
}

std::vector<std::string> JavaStandIn::MethodNames() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(c.method);
  return out;
}

void JavaStandIn::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

}  // namespace Engine
