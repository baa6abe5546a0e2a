// `vorn-pack station-tasks SCENE OUTDIR`: the task builder run on a scene description without
// an editor, writing the tasks file that the content ships.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "station/TasksFile.h"

namespace {

// Runs the built vorn-pack program as a separate process and judges it by its exit code, its
// printed output and the tasks file it writes. The tests put scene descriptions into a temporary
// folder, call Run() and then read Output(), which holds the text of the latest run only. When the
// program is not built, the tests are skipped.
const std::string kTool = std::string(VORN_BINARY_DIR) + "/bin/vorn-pack";

class StationTasksCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "vorn-pack is not built";
    // The process id keeps test processes that run at the same time out of each other's folder.
    root = std::filesystem::temp_directory_path() / ("vorn-station-tasks-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  int Run(const std::string& args) {
    // Standard error goes into the same file, so Output() also shows the reasons for failures. The
    // result is -1 if the process did not exit normally, for example on a signal.
    const int status = std::system((kTool + " " + args + " > " + (root / "out.txt").string() + " 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Put(const std::string& name, const std::string& text) {
    const auto path = root / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  std::string Output() const {
    std::ifstream in(root / "out.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path root;
};

// This scene yields tasks 1, 2 and 3 with 1 + 2 + 2 = 5 pieces. Group 4 is inactive, group B has
// no number and x1 is not a plain number, so they are left out. Group 1 counts without a
// StationTask, and Cars is searched because carParent names it. Groups and pieces stand out of
// order here to show the sorting.
const char* kScene = R"({"objects": [
  {"name": "Cars", "children": [
    {"name": "Space_Station_4", "active": false, "children": [{"name": "01"}]},
    {"name": "Space_Station_3", "children": [{"name": "01"}, {"name": "02"}]}]},
  {"name": "Station", "components": [{"type": "SpaceStationManager", "carParent": "/Cars"}], "children": [
    {"name": "Space_Station_2", "components": [{"type": "StationTask", "taskId": 2}],
     "children": [{"name": "10"}, {"name": "01"}, {"name": "x1"}]},
    {"name": "Space_Station_1", "children": [{"name": "05"}]},
    {"name": "Space_Station_B", "children": [{"name": "01"}]}]}
]})";

TEST_F(StationTasksCommand, TheBuilderWritesTheTasksFileOfASceneDescription) {
  const std::string scene = Put("station.json", kScene);
  const auto out = root / "content";
  ASSERT_EQ(Run("station-tasks " + scene + " " + out.string()), 0) << Output();
  const auto file = out / "SpaceStation" / "tasks.json";
  ASSERT_TRUE(std::filesystem::exists(file)) << Output();
  std::ifstream in(file, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const MoveTaskList tasks = TasksFile::Read(text);
  ASSERT_EQ(tasks.size(), 3u) << text;
  EXPECT_EQ(tasks[0]->taskId, 1);
  EXPECT_EQ(tasks[1]->taskId, 2);
  EXPECT_EQ(tasks[2]->taskId, 3);
  ASSERT_EQ(tasks[1]->PieceMoveInfos->size(), 2u);
  EXPECT_EQ((*tasks[1]->PieceMoveInfos)[0]->transformPath, "/Station/Space_Station_2/01");
  EXPECT_EQ((*tasks[1]->PieceMoveInfos)[1]->transformPath, "/Station/Space_Station_2/10");
  EXPECT_EQ((*tasks[2]->PieceMoveInfos)[1]->transformPath, "/Cars/Space_Station_3/02");
  EXPECT_NE(Output().find("wrote 3 tasks with 5 pieces"), std::string::npos) << Output();
}

TEST_F(StationTasksCommand, ScenesItCannotBuildFromFailWithTheirReason) {
  EXPECT_EQ(Run("station-tasks " + (root / "missing.json").string() + " " + root.string()), 1);
  EXPECT_NE(Output().find("cannot read"), std::string::npos);
  EXPECT_EQ(Run("station-tasks " + Put("broken.json", "{\"objects\": [") + " " + root.string()), 1);
  EXPECT_EQ(Run("station-tasks " + Put("plain.json", R"({"objects": [{"name": "Station"}]})") + " " + root.string()), 1);
  EXPECT_NE(Output().find("holds no SpaceStationManager"), std::string::npos) << Output();
  // Exit code 2 marks a wrong call, 1 a scene that cannot be used.
  EXPECT_EQ(Run("station-tasks only-one-argument"), 2);
  // The failing scenes were given root as their output folder, so a partly written result would
  // show up here.
  EXPECT_FALSE(std::filesystem::exists(root / "SpaceStation"));
}

}  // namespace
