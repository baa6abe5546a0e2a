// The task builder on a small station scene, and the tasks file written, read back and
// refused when damaged.
#include <filesystem>
#include <fstream>

#include "StationFixture.h"
#include "station/StationMessages.h"
#include "station/TasksFile.h"

using namespace Engine;
using namespace StationTest;

namespace {

// Runs the task builder and the tasks file against a real station scene, with a fresh temporary
// folder standing in as the data path. Most tests go the same way: groups and pieces are added to
// the scene, FillTasks turns them into the manager's moveTasks, and SaveTasksToDisk and
// ReadTasksFromDisk carry that list through tasks.json and back. The last test calls
// TasksFile::Write and Read directly, without the scene. The play flag and the data path are
// global to Application, so SetUp sets both before each test.
class TasksFileTest : public StationFixture {
 protected:
  void SetUp() override {
    StationFixture::SetUp();
    Application::SetIsPlaying(false);  // the builder runs while the scene is edited
    // The process id keeps parallel runs apart and the test name keeps tests within one run apart,
    // so no test reads another's tasks.json.
    folder = std::filesystem::temp_directory_path() /
             ("station-tasks-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can be reused, so a folder left by an aborted run may still hold a tasks.json.
    // The missing-file check needs it gone.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Application::SetDataPath(folder.string());
    MakeStation();
    Build();
  }
  // Undoes SetUp in reverse, the base fixture last. The data path is cleared so that it doesn't
  // point at a deleted folder afterwards.
  void TearDown() override {
    std::filesystem::remove_all(folder);
    Application::SetDataPath("");
    StationFixture::TearDown();
  }
  // Binary mode keeps line ends and every other byte as written, since the tests compare whole
  // texts. A file that can't be opened gives an empty string, not an error.
  static std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Creates the parent folder first, because a test that hasn't saved anything may have no
  // SpaceStation folder yet. The stream is a temporary, so it is closed and flushed before the
  // next statement reads the file.
  static void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
  }
  // Keeps the order of the records, so callers can check sorting. The task must exist and have a
  // record list, and each record must have its object, as nothing is checked here.
  std::vector<std::string> PieceNames(int task) {
    std::vector<std::string> names;
    for (auto& info : *manager->GetMoveTaskById(task)->PieceMoveInfos) names.push_back(info->objectTransform->gameObject()->name());
    return names;
  }
  std::filesystem::path File() const { return folder / "SpaceStation" / "tasks.json"; }

  std::filesystem::path folder;
};

TEST_F(TasksFileTest, TheBuilderMakesOneTaskPerNumberedGroupWithItsTwoDigitPieces) {
  // Group 2 is added before group 1, and piece 10 before 01, so the ordered checks below pass only
  // if the builder sorts both tasks and pieces.
  AddGroup(2, {"10", "01", "02", "1", "001"});
  AddGroup(1, {"10", "01", "02"});
  auto* lettered = GameObject::Create("Space_Station_A");
  lettered->transform()->SetParent(station->transform(), false);
  // The piece name is a valid one, so only the lettered group name can keep this group out.
  AddPiece(lettered, "01", {});
  auto* deeper = AddGroup(7, {});
  auto* inner = GameObject::Create("inner");
  inner->transform()->SetParent(deeper->transform(), false);
  AddPiece(inner, "03", {});  // not a direct child of its group

  manager->FillTasks();
  ASSERT_TRUE(manager->moveTasks);
  ASSERT_EQ(manager->moveTasks->size(), 2u) << "a lettered group and a group without pieces make no task";
  EXPECT_EQ((*manager->moveTasks)[0]->taskId, 1);
  EXPECT_EQ((*manager->moveTasks)[1]->taskId, 2);
  EXPECT_THAT(PieceNames(1), testing::ElementsAre("01", "02", "10"));
  EXPECT_THAT(PieceNames(2), testing::ElementsAre("01", "02", "10")) << "1 and 001 are not pieces";

  const PieceMoveInfo& made = *Record(1, 0);
  EXPECT_FLOAT_EQ(made.moveDistance, 250);
  EXPECT_FLOAT_EQ(made.pieceCaptureDistance, 500);
  EXPECT_FLOAT_EQ(made.cameraTransitionDuration, 4);
  EXPECT_FLOAT_EQ(made.stationViewStayDuration, 0.5f);
  EXPECT_EQ(made.direction, MoveDirection::minusY);
  EXPECT_FLOAT_EQ(made.pieceMoveTime, 2) << "the other values are the record's defaults";

  // Twice: nothing new, one task per id, the records kept (with their edits).
  Record(1, 0)->moveDistance = 99;
  // 99 differs from the 250 that the builder gives a new record, so a rebuild that replaced the
  // record would show.
  manager->FillTasks();
  ASSERT_EQ(manager->moveTasks->size(), 2u);
  EXPECT_EQ(manager->GetMoveTaskById(1)->PieceMoveInfos->size(), 3u);
  EXPECT_FLOAT_EQ(Record(1, 0)->moveDistance, 99);

  // A piece gone from the scene leaves its task at the next build.
  Object::DestroyImmediate(station->transform()->Find("Space_Station_1/02")->gameObject());
  manager->FillTasks();
  EXPECT_THAT(PieceNames(1), testing::ElementsAre("01", "10"));
}

TEST_F(TasksFileTest, CarGroupsAreFoundBelowCarParentInactiveOnesIncluded) {
  station->SetActive(false);
  auto* cars = GameObject::Create("Cars");
  manager->carParent = cars->transform();
  station->SetActive(true);
  // Cars has no parent, so this group is reachable only through carParent.
  AddGroup(5, {"01"}, cars->transform());
  auto* asleep = AddGroup(4, {"01"}, cars->transform());
  asleep->SetActive(false);  // found as a group, but its pieces are looked for among active objects
  AddGroup(3, {"01"});
  manager->FillTasks();
  // Three groups give two tasks: group 4 yields no active piece. The ids come out as 3 and 5
  // although the groups were added as 5, 4, 3.
  ASSERT_EQ(manager->moveTasks->size(), 2u);
  EXPECT_EQ((*manager->moveTasks)[0]->taskId, 3);
  EXPECT_EQ((*manager->moveTasks)[1]->taskId, 5);
}

TEST_F(TasksFileTest, ATaskWhoseGroupNameDoesNotReadKeepsItsIdAndIsLogged) {
  auto* odd = GameObject::Create("Space_Station_x9");
  odd->transform()->SetParent(station->transform(), false);
  auto* piece = AddPiece(odd, "01", {});
  auto info = std::make_shared<PieceMoveInfo>();
  info->objectTransform = piece->transform();
  auto task = std::make_shared<MoveTask>();
  task->taskId = 4;
  task->PieceMoveInfos = std::vector<std::shared_ptr<PieceMoveInfo>>{info};
  // The second task is default-built, with neither id nor record list. CreateTasksId must give it
  // a list, and RemoveZeroTask then leaves one task of the two.
  manager->moveTasks = MoveTaskList{task, std::make_shared<MoveTask>()};
  LogCapture log;
  manager->CreateTasksId();
  EXPECT_TRUE(log.Contains(LogType::Error, kBadTaskName));
  EXPECT_TRUE(log.Contains(LogType::Error, "Space_Station_x9"));
  EXPECT_EQ(task->taskId, 4);
  EXPECT_TRUE((*manager->moveTasks)[1]->PieceMoveInfos) << "every task gets a record list";
  manager->RemoveZeroTask();
  EXPECT_EQ(manager->moveTasks->size(), 1u);
}

TEST_F(TasksFileTest, TheBuilderRefusesToRunWhileTheGamePlays) {
  AddGroup(1, {"01"});
  Application::SetIsPlaying(true);
  manager->FillTasks();
  // The list stays unset, which is different from an empty list.
  EXPECT_FALSE(manager->moveTasks);
}

TEST_F(TasksFileTest, TheFileHoldsTheRecordsInAFixedOrderWithPaths) {
  station->set_name("Station");
  AddGroup(3, {"07"});
  manager->FillTasks();
  EXPECT_EQ(manager->GetFullPath(), folder.string() + "/SpaceStation");
  manager->SaveTasksToDisk();
  // Comparing the whole text pins member order, spacing and number form. Whole floats keep a ".0",
  // integers don't, directions are written as numbers (minusY as 4), and unset values are written
  // as null instead of being left out.
  EXPECT_EQ(ReadText(File()),
            R"([{"taskId":3,"PieceMoveInfos":[{"moveDistance":250.0,"pieceMoveTime":2.0,"direction":4,)"
            R"("originWorldPos":null,"originLocalPos":null,"pieceCaptureDistance":500.0,"combineDirection":0,)"
            R"("pieceCompleteWaitTime":1.0,"cameraTransitionDuration":4.0,"stationViewStayDuration":0.5,)"
            R"("transformPath":"/Station/Space_Station_3/07","pieceRotationInfos":null,"pointsParentPath":null,)"
            R"("speed":0.0,"carDistance":0.0,"carSlowStart":2,"carSlowEnd":5,"slowSpeed":0.33,"fillScreenData":null}]}])");
  EXPECT_FALSE(std::filesystem::exists(folder / "SpaceStation" / "tasks.json.partial"));

  // Taking both "Assets" out of this path leaves "/Data//Station", which follows the data path.
  // The doubled slash stays where the second one stood.
  manager->savePath = "Assets/Data/Assets/Station";
  EXPECT_EQ(manager->GetFullPath(), folder.string() + "/Data//Station") << "every \"Assets\" is taken out";
}

TEST_F(TasksFileTest, RecordsComeBackWithTheirValuesAndTheirObjects) {
  auto* group = AddGroup(3, {"01", "02"});
  auto* fan = GameObject::Create("fan");
  fan->transform()->SetParent(group->transform()->GetChild(0), false);
  manager->FillTasks();
  auto& r = *Record(3, 0);
  r.pieceMoveTime = 1.7f;
  r.combineDirection = CombineDirection::left;
  // The values cover a plain fraction, a negative whole number, 0.1, which has no exact binary
  // form, and one small enough to be written with an exponent.
  r.fillScreenData = FillScreenData{1.25f, -3, 0.1f, 1e-7f};
  r.pointsParent = group->transform();
  r.originWorldPos = Vector3(1, 2.5f, -3);
  PieceRotationInfo spin;
  spin.piece = fan->transform();
  spin.pieceRotateSpeed = 90;
  r.pieceRotationInfos = std::vector<PieceRotationInfo>{spin};
  r.speed = 12.3456789f;
  manager->SaveTasksToDisk();
  const std::string written = ReadText(File());
  EXPECT_NE(written.find(R"("fillScreenData":{"margin":1.25,"yoffset":-3.0,"xoffset":0.1,"zoffset":1e-07})"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find(R"("originWorldPos":{"x":1.0,"y":2.5,"z":-3.0})"), std::string::npos);
  EXPECT_NE(written.find(R"("pieceRotationInfos":[{"piece":"/Station/Space_Station_3/01/fan","pieceStartRotateTime":1.0,"pieceRotateSpeed":90.0}])"),
            std::string::npos);

  // With the list dropped, everything checked below must come from the file. The scene stays, so
  // the stored paths can find the very same transforms again.
  manager->moveTasks.reset();
  LogCapture log;
  manager->ReadTasksFromDisk();
  EXPECT_TRUE(log.Contains(LogType::Log, kTasksRead));
  ASSERT_EQ(manager->moveTasks->size(), 1u);
  const auto& back = *Record(3, 0);
  EXPECT_EQ(back.objectTransform.get(), group->transform()->GetChild(0));
  EXPECT_EQ(back.pointsParent.get(), group->transform());
  EXPECT_FLOAT_EQ(back.pieceMoveTime, 1.7f);
  EXPECT_EQ(back.combineDirection, CombineDirection::left);
  EXPECT_FLOAT_EQ(back.fillScreenData->zoffset, 1e-7f);
  EXPECT_FLOAT_EQ(back.speed, 12.3456789f) << "the shortest text reads back as the same float";
  EXPECT_THAT(*back.originWorldPos, Near3(Vector3(1, 2.5f, -3), 1e-6));
  ASSERT_EQ(back.pieceRotationInfos->size(), 1u);
  EXPECT_EQ((*back.pieceRotationInfos)[0].piece.get(), fan->transform());
  // Catches a member that is lost or altered in reading, even one not checked above.
  EXPECT_EQ(TasksFile::Write(*manager->moveTasks), written) << "written again, the same text";
}

TEST_F(TasksFileTest, ADamagedOrMissingFileLeavesTheTaskListAsItWas) {
  AddGroup(1, {"01"});
  manager->FillTasks();
  // The copy shares its task pointers with the manager's list, so the later comparison proves that
  // the same task objects are still there, not merely equal ones.
  const auto before = *manager->moveTasks;
  EXPECT_THROW(manager->ReadTasksFromDisk(), TasksFileError) << "no file";

  // Besides broken syntax, the cases include wrong types, a fractional id, an id beyond 32 bits
  // (99999999999 against 2147483647), half of a surrogate pair, text after the list and a number
  // with a leading zero. A null record list is refused too, although null is fine for other
  // members.
  const std::string damaged[] = {
      "",
      "{}",
      "[{\"taskId\":1,\"PieceMoveInfos\":[{\"moveDistance\":}]}]",
      "[{\"taskId\":1,\"PieceMoveInfos\":[]}",
      "[{\"taskId\":\"one\"}]",
      "[{\"taskId\":1.5}]",
      "[{\"taskId\":99999999999}]",
      "[{\"taskId\":1,\"PieceMoveInfos\":null}]",
      "[{\"taskId\":1,\"PieceMoveInfos\":[{\"transformPath\":\"\\ud800\"}]}]",
      "[] trailing",
      "[{\"taskId\":01}]",
  };
  for (const auto& text : damaged) {
    WriteText(File(), text);
    LogCapture log;
    EXPECT_THROW(manager->ReadTasksFromDisk(), TasksFileError) << text;
    EXPECT_FALSE(log.Contains(kTasksRead));
    EXPECT_EQ(*manager->moveTasks, before) << text;
  }

  // Unknown members are passed over; missing ones keep the record's defaults.
  WriteText(File(), "\xEF\xBB\xBF [ {\"note\": {\"a\": [1, true, null]}, \"taskId\": 6, \"PieceMoveInfos\": "
                    "[{\"speed\": 2e1, \"transformPath\": \"/Nowhere/01\", \"extra\": \"\\u00e9\"}]} ]");
  // The byte order mark and the loose spaces are accepted, and 2e1 reads as 20. A successful read
  // replaces the list, so task 1 from the builder is gone and only task 6 remains.
  manager->ReadTasksFromDisk();
  ASSERT_EQ(manager->moveTasks->size(), 1u);
  EXPECT_EQ(manager->moveTasks->front()->taskId, 6);
  const auto& r = *manager->moveTasks->front()->PieceMoveInfos->front();
  EXPECT_FLOAT_EQ(r.speed, 20);
  EXPECT_FLOAT_EQ(r.slowSpeed, 0.33f);
  EXPECT_EQ(r.objectTransform.get(), nullptr) << "a path that finds nothing leaves the piece empty";
}

TEST_F(TasksFileTest, TextsAndOddFloatsSurviveTheFile) {
  auto task = std::make_shared<MoveTask>();
  task->taskId = -2;
  auto info = std::make_shared<PieceMoveInfo>();
  info->transformPath = "/站/\"q\"\\\n\t\x01";
  // JSON has no number for infinity or NaN, so such floats travel as quoted words, and the reader
  // must accept those words where a float is expected.
  info->moveDistance = INFINITY;
  info->speed = -INFINITY;
  info->carDistance = NAN;
  info->slowSpeed = 3e38f;
  info->pointsParentPath = "";
  task->PieceMoveInfos = std::vector<std::shared_ptr<PieceMoveInfo>>{info};
  const std::string text = TasksFile::Write({task});
  EXPECT_NE(text.find(R"("transformPath":"/站/\"q\"\\\n\t\u0001")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("moveDistance":"Infinity")"), std::string::npos);
  EXPECT_NE(text.find(R"("slowSpeed":3e+38)"), std::string::npos);
  const auto back = TasksFile::Read(text);
  const auto& r = *back.front()->PieceMoveInfos->front();
  EXPECT_EQ(r.transformPath, info->transformPath);
  EXPECT_TRUE(std::isinf(r.moveDistance) && r.moveDistance > 0);
  EXPECT_TRUE(std::isinf(r.speed) && r.speed < 0);
  // NaN is unequal even to itself, so an equality check couldn't pass here.
  EXPECT_TRUE(std::isnan(r.carDistance));
  EXPECT_FLOAT_EQ(r.slowSpeed, 3e38f);
  EXPECT_EQ(r.pointsParentPath, "");
  EXPECT_EQ(back.front()->taskId, -2);
  EXPECT_EQ(TasksFile::Write({}), "[]");
}

}  // namespace
