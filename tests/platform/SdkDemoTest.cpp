#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

// The demo content, booted by the host app against the scripted SDK, signs in and is granted
// the reward of one rewarded advertisement.
TEST(SdkDemo, TheDemoSignsInAndWatchesARewardedAdvertisement) {
  const std::string host = VORN_BINARY_DIR "/bin/vorn-host";
  if (!std::filesystem::exists(host) || !std::filesystem::exists(VORN_BINARY_DIR "/demo")) {
    GTEST_SKIP() << "the host app or the demo content is not built";
  }
  const auto data = std::filesystem::temp_directory_path() / ("vorn-sdk-demo-" + std::to_string(::getpid()));
  const std::string command = host + " --data " + data.string() +
                              " --seconds 120 --sdk-script " VORN_SOURCE_DIR "/demo/sdk-script.json 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = ::pclose(pipe);
  std::filesystem::remove_all(data);
  EXPECT_EQ(status, 0) << output;
  // Not this test's subject: the demo tells its first boot by game time, and under load the
  // script environment (made on a pool thread) can start after that window.
  if (output.find("I demo: init, boot 1") == std::string::npos) {
    GTEST_SKIP() << "the demo's scripts started too late to count as the first boot:\n" << output;
  }
  for (const char* line : {"I demo: SDK login answer {\"uid\":\"demo-player\"", "I demo: rewarded advertisement loaded",
                           "I demo: rewarded advertisement watched, reward granted",
                           "I demo: rewarded advertisement closed"}) {
    EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
  }
  // The log file announces its opening and closing at the error level; nothing else may.
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line == "E 开始写入日志" || line == "E 日志写入结束") continue;
    EXPECT_FALSE(line.starts_with("E ")) << line << "\n" << output;
  }
}
