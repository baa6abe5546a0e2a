/*
 * Checks through a log capture that Debuger passes text and numbers on while its shared isDebug
 * flag is on and drops them while it is off.
 */
#include <gtest/gtest.h>

#include "foundation/Debuger.h"

using Engine::LogCapture;
using Engine::LogType;

TEST(Debuger, WritesUnchangedAtItsLevelWhileOnAndNothingWhileOff) {
  LogCapture capture;
  Debuger::Log("plain line");
  Debuger::LogError("error line");
  Debuger::Log(42);
  Debuger::isDebug = false;
  Debuger::Log("hidden");
  Debuger::LogError("hidden error");
  // The flag is static, so it is switched back on for later tests in this process.
  Debuger::isDebug = true;

  auto entries = capture.Entries();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].type, LogType::Log);
  EXPECT_EQ(entries[0].message, "plain line");
  EXPECT_EQ(entries[1].type, LogType::Error);
  EXPECT_EQ(entries[1].message, "error line");
  EXPECT_EQ(entries[2].message, "42");
}
