/*
 * Runs two scripts in one environment: plain arithmetic, then a host object built, changed and
 * read back, 5 + 1 + 2 giving 8.
 */
#include <gtest/gtest.h>

#include "TestClasses.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"

TEST(Smoke, Basics) {
  auto loader = std::make_shared<JS::MemoryLoader>();
  JS::ScriptEnvironment env(loader);
  EXPECT_EQ(env.Eval<int>("1 + 2", "chunk"), 3);
  EXPECT_EQ(env.Eval<std::string>("const c = new host.Tests.Counter(5); c.Add(1, 2); c.Describe()", "c"), "Counter(8)");
}
