#pragma once
// Script text evaluated in a test's own environment (made on first use unless the fixture
// makes it itself), for fixtures that check a binding from the script side.
#include <exception>
#include <memory>
#include <string>

#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"

class ScriptEval {
 protected:
  JS::ScriptEnvironment& Env() {
    if (!env) env = std::make_unique<JS::ScriptEnvironment>(std::make_shared<JS::MemoryLoader>());
    return *env;
  }
  template <class T>
  T Eval(const std::string& code) {
    return Env().Eval<T>(code, "test");
  }
  // The host-side text of what the code throws, or "" when it does not throw.
  std::string ErrorOf(const std::string& code) {
    try {
      Env().Eval(code, "test");
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }

  std::unique_ptr<JS::ScriptEnvironment> env;
};
