/*
 * Exposes event logging to scripts under the class name FirebaseEvent. The LogEvent lambdas take
 * no instance and forward to the static F::LogEvent; the form with a map first sends it through
 * Parameters, which turns script values into F::Value entries. The registrar receives the address
 * of the table function while static objects are being constructed.
 */
#include "engine/js/Binding.h"
#include "platform/FirebaseEvent.h"

namespace {

using F = FirebaseEvent;
using Text = std::string;

// Script values of an event's parameters: texts, numbers and booleans; others are left out.
std::map<std::string, F::Value> Parameters(const std::map<std::string, JS::Value>& events) {
  std::map<std::string, F::Value> out;
  // For example, level 3, boss true, tag "a" and pos null give the entries 3.0, true and "a" and
  // none for pos, so an event can carry fewer parameters than the script passed.
  for (const auto& [key, value] : events) {
    if (value.IsString()) out[key] = value.ToString();
    else if (value.IsNumber()) out[key] = JS::Convert<double>::Read(value);
    else if (value.IsBoolean()) out[key] = JS::Convert<bool>::Read(value);
  }
  return out;
}

struct FirebaseEvent_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<F>()
        .Constructor(JS::New<F>())
        .Function("LogEvent", [](Text name) { F::LogEvent(name); },
                  [](Text name, std::map<std::string, JS::Value> events) { F::LogEvent(name, Parameters(events)); },
                  [](Text name, Text parameter, Text value) { F::LogEvent(name, parameter, value); },
                  [](Text name, Text parameter, double value) { F::LogEvent(name, parameter, value); },
                  [](Text name, Text parameter, std::int64_t value) { F::LogEvent(name, parameter, value); },
                  [](Text name, Text parameter, int value) { F::LogEvent(name, parameter, value); })
        .Function("SetUserProperty", &F::SetUserProperty)
        .Function("SetUserId", &F::SetUserId)
        .Build();
  }
};

const JS::Registrar<F> kFirebaseEvent("FirebaseEvent", &FirebaseEvent_Wrap::GetRegisterInfo);

}  // namespace
