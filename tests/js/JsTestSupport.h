#pragma once
// A fresh environment per test over an in-memory loader, with helpers that evaluate an
// expression and give its text or the text of the exception it raised.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestClasses.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"

class JsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tests::Hub::Ins().Reset();
    Tests::Node::All().clear();
    loader = std::make_shared<JS::MemoryLoader>();
    env = std::make_unique<JS::ScriptEnvironment>(loader);
  }
  void TearDown() override {
    Tests::Hub::Ins().Reset();
    env.reset();
  }

  // String(expr), evaluated as one chunk.
  std::string Text(const std::string& expr) {
    return env->Eval<std::string>("String(" + expr + ")", "test");
  }
  // The message of the exception the code raises, or "no exception".
  std::string Error(const std::string& code) {
    try {
      env->Eval(code, "test");
    } catch (const JS::ScriptException& e) {
      const std::string prefix = "Error: ";
      return e.Message().starts_with(prefix) ? e.Message().substr(prefix.size()) : e.Message();
    }
    return "no exception";
  }

  std::shared_ptr<JS::MemoryLoader> loader;
  std::unique_ptr<JS::ScriptEnvironment> env;
};
