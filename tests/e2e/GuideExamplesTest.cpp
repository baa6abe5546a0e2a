// The examples of the guides in docs/ are run as they stand, so that what a content author
// copies from them works. A fenced block takes part when its info string names an example:
//
//   ```json example=NAME file=PATH      the block is the file PATH of the example's folder
//   ```sh example=NAME run [exit=N]     commands run with bash in that folder, vorn-pack and
//                                       vorn-host on the PATH; they must end with exit code N (0)
//   ```text example=NAME output         lines that the last run printed, in this order (each
//                                       one found inside a line of its output)
//
// Every file of an example is written before its first commands run; its blocks may stand in
// several guides. One test per example, named after it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/OutputText.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Step {
  enum Kind { Run, Output } kind;
  std::string text;
  int exit = 0;
  std::string where;  // guide and line, for messages
};

struct Example {
  std::string name;
  std::map<std::string, std::string> files;
  std::vector<Step> steps;
};

using OutputText::Lines;
using OutputText::ReadText;

std::map<std::string, std::string> Attributes(const std::string& info) {
  std::map<std::string, std::string> attributes;
  std::istringstream words(info);
  std::string word;
  words >> word;  // the language
  while (words >> word) {
    const auto eq = word.find('=');
    attributes[word.substr(0, eq)] = eq == std::string::npos ? "" : word.substr(eq + 1);
  }
  return attributes;
}

// Blocks that name an example but say nothing it can use; reported by a test of their own.
std::vector<std::string>& Problems() {
  static std::vector<std::string> problems;
  return problems;
}

std::map<std::string, Example> ReadExamples() {
  std::map<std::string, Example> examples;
  std::vector<fs::path> guides;
  for (const auto& entry : fs::directory_iterator(VORN_SOURCE_DIR "/docs"))
    if (entry.path().extension() == ".md") guides.push_back(entry.path());
  std::sort(guides.begin(), guides.end());
  for (const auto& guide : guides) {
    const auto lines = Lines(ReadText(guide));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& open = lines[i];
      if (!open.starts_with("```")) continue;
      const std::size_t fence = open.find_first_not_of('`');
      const std::string marks = open.substr(0, fence == std::string::npos ? open.size() : fence);
      std::string body;
      std::size_t close = i + 1;
      for (; close < lines.size() && lines[close] != marks; ++close) body += lines[close] + "\n";
      const auto attributes = Attributes(open.substr(marks.size()));
      const std::string where = guide.filename().string() + ":" + std::to_string(i + 1);
      i = close;
      auto name = attributes.find("example");
      if (name == attributes.end()) continue;
      Example& example = examples[name->second];
      example.name = name->second;
      if (auto file = attributes.find("file"); file != attributes.end()) {
        example.files[file->second] = body;
      } else if (attributes.count("run")) {
        const int exit = attributes.count("exit") ? std::stoi(attributes.at("exit")) : 0;
        example.steps.push_back({Step::Run, body, exit, where});
      } else if (attributes.count("output")) {
        example.steps.push_back({Step::Output, body, 0, where});
      } else {
        Problems().push_back(where + ": an example block needs file=PATH, run or output");
      }
    }
  }
  return examples;
}

const std::map<std::string, Example>& Examples() {
  static const std::map<std::string, Example> examples = ReadExamples();
  return examples;
}

std::vector<std::string> ExampleNames() {
  std::vector<std::string> names;
  for (const auto& [name, example] : Examples()) names.push_back(name);
  return names;
}

struct RunResult {
  int exit = -1;
  std::string output;
};

// Runs the commands in their own process group, which is ended afterwards: a server an
// example started and did not stop goes with it. A run longer than the bound is ended too.
RunResult RunCommands(const fs::path& folder, const std::string& commands, int index) {
  const fs::path script = folder / (".step-" + std::to_string(index) + ".sh");
  const fs::path log = folder / (".step-" + std::to_string(index) + ".out");
  std::ofstream(script) << commands;
  const std::string line = "cd '" + folder.string() + "' && PATH='" VORN_BINARY_DIR "/bin':\"$PATH\" exec bash -eo pipefail '" +
                           script.string() + "' > '" + log.string() + "' 2>&1";
  std::vector<char*> argv = {const_cast<char*>("/bin/bash"), const_cast<char*>("-c"), const_cast<char*>(line.c_str()),
                             nullptr};
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = 0;
  RunResult result;
  if (posix_spawn(&pid, "/bin/bash", nullptr, &attributes, argv.data(), environ) != 0) {
    posix_spawnattr_destroy(&attributes);
    result.output = "cannot start bash";
    return result;
  }
  posix_spawnattr_destroy(&attributes);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      result.output = "[the commands did not end within 100 s]\n";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::kill(-pid, SIGTERM);
  result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output += ReadText(log);
  return result;
}

class GuideExample : public ::testing::TestWithParam<std::string> {};

TEST_P(GuideExample, RunsAsWritten) {
  const Example& example = Examples().at(GetParam());
  const fs::path folder = fs::temp_directory_path() / ("vorn-guide-" + example.name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [path, text] : example.files) {
    const fs::path file = folder / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  ASSERT_FALSE(example.steps.empty()) << example.name << " has files but nothing to run";
  RunResult last;
  bool ran = false;
  for (std::size_t i = 0; i < example.steps.size(); ++i) {
    const Step& step = example.steps[i];
    SCOPED_TRACE(step.where);
    if (step.kind == Step::Run) {
      last = RunCommands(folder, step.text, static_cast<int>(i));
      ran = true;
      ASSERT_EQ(last.exit, step.exit) << last.output;
      continue;
    }
    ASSERT_TRUE(ran) << "an output block stands before any commands";
    const auto printed = Lines(last.output);
    std::size_t at = 0;
    for (const auto& wanted : Lines(step.text)) {
      if (wanted.empty()) continue;
      while (at < printed.size() && printed[at].find(wanted) == std::string::npos) ++at;
      ASSERT_LT(at, printed.size()) << "not printed (in this order): " << wanted << "\n" << last.output;
      ++at;
    }
  }
  fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Docs, GuideExample, ::testing::ValuesIn(ExampleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(GuideExamples, EveryExampleBlockIsUsable) {
  EXPECT_GE(Examples().size(), 5u);
  EXPECT_TRUE(Problems().empty()) << ::testing::PrintToString(Problems());
}

}  // namespace
