// The space station beside its anchors:
//   - one docking pass of a station of 100 tasks × 30 pieces (the pieces sent out, the earlier
//     tasks put back, the 30 pieces of task 50 docked one after another, framing, captures and
//     the turntable), beside the same moves made with plain tweens over the same frames;
//   - the tasks file of 10,000 records written and read, beside nlohmann-json's own dump and
//     parse of the same document (the goal: within 1.2 times).
#include <benchmark/benchmark.h>

#include "Ratio.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/vcam/CameraBrain.h"
#include "station/SpaceStationManager.h"
#include "station/TasksFile.h"

namespace {

constexpr int kTasks = 100;
constexpr int kPieces = 30;
constexpr int kDockedTask = 50;
// Simulated seconds per step: ten steps cover the 0.5 s of one record.
constexpr float kFrame = 0.05f;
// Each record's docking: 0.2 s of flight and 0.1 s each of hold, blend and stay.
constexpr int kFramesPerRecord = 10;

// Builds the scene that both docking benchmarks run on and steps it by a hand-driven clock, so the
// number of frames, not the speed of the machine, decides how far an animation gets. The clock is
// declared below but initialised before the constructor body, which hands it to the engine.
struct Station {
  Station() {
    Engine::Reset();
    Engine::Time::SetClock(clock);
    Engine::Application::SetIsPlaying(true);
    auto* real = Engine::GameObject::Create("camer");
    real->AddComponent<Engine::Camera>();
    auto* brain = real->AddComponent<Engine::CameraBrain>();
    auto* view = Engine::GameObject::Create("View")->AddComponent<Engine::VirtualCamera>();
    view->transform()->set_position({0, 0, -500});
    auto* capture = Engine::GameObject::Create("Capture")->AddComponent<Engine::VirtualCamera>();
    root = Engine::GameObject::Create("Station");
    // The root stays inactive while the manager's references and tasks are filled in, so it is
    // first activated as a complete scene.
    root->SetActive(false);
    manager = root->AddComponent<SpaceStationManager>();
    manager->cameraBrain = brain;
    manager->spaceViewCamera = view;
    manager->pieceMoveViewCamera = capture;
    auto* fill = root->AddComponent<ObjectFillScreen>();
    fill->mainCamera = view;
    manager->moveTasks.emplace();
    // Ids start at 1, so task t sits at index t - 1 of moveTasks: task 50 is at index 49.
    for (int t = 1; t <= kTasks; ++t) {
      auto* group = Engine::GameObject::Create("Space_Station_" + std::to_string(t));
      group->transform()->SetParent(root->transform(), false);
      auto task = std::make_shared<MoveTask>();
      task->taskId = t;
      task->PieceMoveInfos.emplace();
      for (int p = 0; p < kPieces; ++p) {
        auto* piece = Engine::GameObject::Create(std::to_string(p));
        piece->transform()->SetParent(group->transform(), false);
        // Gives each piece a home of its own, for example (50, 3, 0) for piece 3 of task 50.
        piece->transform()->set_localPosition({float(t), float(p), 0});
        piece->AddComponent<Engine::MeshRenderer>();
        auto info = std::make_shared<PieceMoveInfo>();
        info->objectTransform = piece->transform();
        info->moveDistance = 50;
        info->pieceMoveTime = 0.2f;
        // With the 0.2 s flight these three make 0.5 s per record, the figure kFramesPerRecord
        // rests on. Lengthen one and the pass outlasts its frames.
        info->pieceCompleteWaitTime = info->cameraTransitionDuration = info->stationViewStayDuration = 0.1f;
        task->PieceMoveInfos->push_back(info);
      }
      manager->moveTasks->push_back(task);
    }
    root->SetActive(true);
    Step(1);
  }
  // Puts a real clock back, because the engine's clock is global and a later benchmark would
  // otherwise run on one that nothing advances.
  ~Station() {
    Engine::Reset();
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
  }
  // The clock moves before the engine steps, so code run by the step already sees the new time.
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(kFrame);
      Engine::step(kFrame);
    }
  }
  std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
  Engine::GameObject* root = nullptr;
  SpaceStationManager* manager = nullptr;
};

void BM_DockingPass(benchmark::State& state) {
  Station s;
  for (auto _ : state) {
    auto pass = s.manager->PlayAnimation(kDockedTask);
    // 30 records of 10 frames are 300 frames, and one more lets the pass finish. The check below
    // reports a pass that is still pending, since its time would not cover the whole work.
    s.Step(kPieces * kFramesPerRecord + 1);
    if (!pass.IsCompleted()) state.SkipWithError("the pass did not end in its frames");
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_DockingPass)->Unit(benchmark::kMillisecond);

// The same pieces shown, hidden, sent out, put back and flown home by plain tweens, with the
// turntable turning, over the same frames.
void BM_DockingPass_PlainTweens(benchmark::State& state) {
  Station s;
  auto& tasks = *s.manager->moveTasks;
  // One flat list in task order: piece p of task t is at (t - 1) * 30 + p, 3,000 entries in all.
  std::vector<Engine::Vector3> origins;
  for (auto& task : tasks)
    for (auto& info : *task->PieceMoveInfos) origins.push_back(info->objectTransform->localPosition());
  Engine::Transform* station = s.root->transform();
  for (auto _ : state) {
    // The turntable tween below loops without end, so without this each iteration would add
    // another one and slow the later ones down.
    Engine::Tweens::KillAll();
    std::size_t k = 0;
    for (auto& task : tasks)
      for (auto& info : *task->PieceMoveInfos) {
        Engine::Transform* piece = info->objectTransform.get();
        piece->gameObject()->SetActive(task->taskId <= kDockedTask);
        // Positions are computed from the stored homes, not from where the piece is now, so the
        // offset does not grow from one iteration to the next. After this loop tasks 1 to 49 are
        // home and shown, and tasks 50 to 100 are 50 units away and hidden.
        piece->set_localPosition(origins[k] + Engine::Vector3(0, 50, 0));
        piece->gameObject()->SetActive(false);
        if (task->taskId < kDockedTask) {
          piece->set_localPosition(origins[k]);
          piece->gameObject()->SetActive(true);
        }
        ++k;
      }
    Engine::Tweens::LocalRotate(station, {0, 30, 0}, 1, Engine::RotateMode::FastBeyond360)
        ->SetLoops(-1, Engine::LoopType::Incremental);
    auto& docked = *tasks[kDockedTask - 1]->PieceMoveInfos;
    // Start of the docked task in origins: 49 * 30 = 1470.
    const std::size_t first = static_cast<std::size_t>(kDockedTask - 1) * kPieces;
    for (std::size_t i = 0; i < docked.size(); ++i) {
      Engine::Transform* piece = docked[i]->objectTransform.get();
      piece->gameObject()->SetActive(true);
      const Engine::Vector3 home = origins[first + i];
      // The flight takes 4 of the record's 10 frames; in the other 6 the turntable turns alone,
      // matching the manager's hold, blend and stay. The lambdas copy the piece pointer because
      // the tween calls them later, from Step.
      Engine::Tweens::To([piece] { return piece->localPosition(); }, [piece](Engine::Vector3 v) { piece->set_localPosition(v); },
                         home, 0.2f);
      s.Step(kFramesPerRecord);
    }
    // Matches the one extra frame of BM_DockingPass, so both sides step 301 frames per iteration.
    s.Step(1);
  }
  state.SetItemsProcessed(state.iterations() * kPieces);
}
BENCHMARK(BM_DockingPass_PlainTweens)->Unit(benchmark::kMillisecond);

// 1,000 tasks of 10 records, as the builder makes them plus framing values and a car path.
MoveTaskList TenThousandRecords() {
  MoveTaskList tasks;
  for (int t = 1; t <= 1000; ++t) {
    auto task = std::make_shared<MoveTask>();
    task->taskId = t;
    task->PieceMoveInfos.emplace();
    for (int p = 0; p < 10; ++p) {
      auto info = std::make_shared<PieceMoveInfo>();
      info->moveDistance = 250;
      info->cameraTransitionDuration = 4;
      info->direction = MoveDirection::minusY;
      // Task 7, record 3 gives /Station/Space_Station_7/03. The fixed 0 gives two digits only
      // while p stays below 10.
      info->transformPath = "/Station/Space_Station_" + std::to_string(t) + "/0" + std::to_string(p);
      info->fillScreenData = FillScreenData{1.1f, 0.25f, -3.5f, 12.75f};
      if (p == 9) info->pointsParentPath = "/Station/CarPath_" + std::to_string(t);
      info->speed = 3.3f + p;
      task->PieceMoveInfos->push_back(info);
    }
    tasks.push_back(task);
  }
  return tasks;
}

// The records are built before the loop, so building them is not timed. The tasks do not change,
// so the size of the last text holds for each iteration.
void BM_TasksFileWrite(benchmark::State& state) {
  const MoveTaskList tasks = TenThousandRecords();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = TasksFile::Write(tasks);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TasksFileWrite)->Unit(benchmark::kMillisecond);

void BM_TasksFileWrite_NlohmannDump(benchmark::State& state) {
  const std::string text = TasksFile::Write(TenThousandRecords());
  // Parsed from our own writer's text, so both sides write the same content; ordered_json also
  // keeps its key order.
  const nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
  for (auto _ : state) {
    std::string out = document.dump();
    benchmark::DoNotOptimize(out);
  }
  // Uses the size of the shared text, not of nlohmann's output, so both rates are over the same
  // number of bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TasksFileWrite_NlohmannDump)->Unit(benchmark::kMillisecond);

void BM_TasksFileRead(benchmark::State& state) {
  const std::string text = TasksFile::Write(TenThousandRecords());
  for (auto _ : state) {
    // The list is destroyed inside the loop, so freeing 10,000 records is part of the time, as
    // freeing the document is on the nlohmann side.
    MoveTaskList tasks = TasksFile::Read(text);
    benchmark::DoNotOptimize(tasks);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TasksFileRead)->Unit(benchmark::kMillisecond);

void BM_TasksFileRead_NlohmannParse(benchmark::State& state) {
  const std::string text = TasksFile::Write(TenThousandRecords());
  for (auto _ : state) {
    nlohmann::ordered_json document = nlohmann::ordered_json::parse(text);
    benchmark::DoNotOptimize(document);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TasksFileRead_NlohmannParse)->Unit(benchmark::kMillisecond);

// The strings repeat the names under which the functions above are registered, so renaming a
// benchmark means changing them here too.
const BenchRatio::Watch kPass("BM_DockingPass", "BM_DockingPass_PlainTweens");
const BenchRatio::Watch kWrite("BM_TasksFileWrite", "BM_TasksFileWrite_NlohmannDump", "1.2x");
const BenchRatio::Watch kRead("BM_TasksFileRead", "BM_TasksFileRead_NlohmannParse", "1.2x");

}  // namespace

VORN_BENCHMARK_MAIN();
