#pragma once
// One call from a script into a host member: the arguments, the result and the way to raise a
// script exception. Handed to member callbacks by the binding layer.
#include <string>
#include <string_view>

#include "engine/js/Value.h"

namespace JS {

class CallContext {
 public:
  CallContext(detail::EnvState* env, void* info, int argc) : env_(env), info_(info), argc_(argc) {}

  int ArgCount() const { return argc_; }
  // The argument at `index`; a position beyond the count reads as undefined.
  Value Arg(int index) const;
  ValueKind ArgKind(int index) const { return Arg(index).Kind(); }
  // The receiver (`this`) as the script passed it.
  Value This() const;
  ValueOut Result() { return ValueOut(env_, info_, true); }
  // Raises a script Error with exactly this message; the member should return afterwards.
  void Throw(std::string_view message);
  bool IsConstructCall() const;

  detail::EnvState* Env() const { return env_; }
  int EnvIndex() const;
  void* Raw() const { return info_; }

 private:
  detail::EnvState* env_;
  void* info_;  // the engine's callback info
  int argc_;
};

}  // namespace JS
