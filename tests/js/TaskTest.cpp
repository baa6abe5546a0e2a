#include <thread>

#include "JsTestSupport.h"
#include "engine/task/MainThreadQueue.h"

namespace {

class Tasks : public JsTest {
 protected:
  void SetUp() override {
    JsTest::SetUp();
    env->Eval("var hub = host.Tests.Hub.Ins(); var got = 'waiting';"
              "async function wait(task) { try { got = 'ok ' + (await task); } catch (e) { got = 'err ' + e.message; } }",
              "setup");
  }
  Tests::Hub& hub() { return Tests::Hub::Ins(); }
};

TEST_F(Tasks, ResolveWithTheResult) {
  env->Eval("wait(hub.Wait());", "t");
  env->Tick();
  EXPECT_EQ(Text("got"), "waiting");
  hub().pending->TrySetResult(5);
  env->Tick();
  EXPECT_EQ(Text("got"), "ok 5");
}

TEST_F(Tasks, RejectWithTheError) {
  env->Eval("wait(hub.Wait());", "t");
  hub().pending->TrySetException(std::make_exception_ptr(std::runtime_error("disk full")));
  env->Tick();
  EXPECT_EQ(Text("got"), "err disk full");
}

TEST_F(Tasks, CompletedElsewhereResolveOnTheMainThread) {
  env->Eval("wait(hub.WaitVoid());", "t");
  env->Tick();  // the script is now waiting on the task
  auto source = *hub().pendingVoid;
  std::thread([source]() mutable { source.TrySetResult(); }).join();
  env->Tick();
  EXPECT_EQ(Text("got"), "waiting");  // the completion waits for the main-thread queue
  Engine::MainThreadQueue::Drain();
  env->Tick();
  EXPECT_EQ(Text("got"), "ok undefined");
}

TEST_F(Tasks, AlreadyCompletedAndChained) {
  env->Eval("var t = hub.Wait();", "t");
  hub().pending->TrySetResult(2);
  env->Eval("var chained = 'no'; t.then((v) => v * 10).then((v) => { chained = v; }); wait(t);", "t2");
  env->Tick();
  EXPECT_EQ(Text("chained"), "20");
  EXPECT_EQ(Text("got"), "ok 2");
}

TEST_F(Tasks, HandCompletedSources) {
  env->Eval("wait(hub.WaitByHand());", "t");
  env->Tick();
  auto source = hub().byHand;
  std::thread([source] { source->SetResult("from a worker"); }).join();
  env->Tick();
  EXPECT_EQ(Text("got"), "waiting");
  Engine::MainThreadQueue::Drain();
  env->Tick();
  EXPECT_EQ(Text("got"), "ok from a worker");
  source->SetException("too late");  // a finished task stays finished
  EXPECT_FALSE(source->IsFaulted());

  env->Eval("wait(hub.WaitByHand());", "t");
  hub().byHand->SetException("no network");
  env->Tick();
  EXPECT_EQ(Text("got"), "err no network");
}

// A script function of a shape that returns a task may be async: its promise becomes the task.
TEST_F(Tasks, ScriptPromisesAsHostTasks) {
  using Maker = JS::Callback<std::shared_ptr<JS::HostTask>()>;
  env->DeclareShape<std::shared_ptr<JS::HostTask>()>();
  auto ok = env->Eval<Maker>("async () => { await null; }", "t")();
  auto failing = env->Eval<Maker>("async () => { await null; throw new Error('nope'); }", "t")();
  auto hostTask = env->Eval<Maker>("() => hub.WaitByHand()", "t")();
  ASSERT_TRUE(ok && failing && hostTask);
  EXPECT_FALSE(ok->IsCompleted());
  env->Tick();
  EXPECT_TRUE(ok->IsCompleted());
  EXPECT_FALSE(ok->IsFaulted());
  EXPECT_TRUE(failing->IsFaulted());
  EXPECT_EQ(failing->ErrorText(), "nope");
  EXPECT_EQ(hostTask.get(), static_cast<JS::HostTask*>(hub().byHand.get()));
  EXPECT_FALSE(env->Eval<Maker>("() => 5", "t")());
}

// An engine task whose producer goes away unfinished is canceled: the script's await rejects
// with "the task was canceled", and the script functions its continuation held are released.
TEST_F(Tasks, CanceledTasksRejectAndReleaseTheirWaiters) {
  const std::size_t before = env->FunctionRefCount();
  env->Eval("wait(hub.Wait());", "t");
  env->Tick();
  EXPECT_GT(env->FunctionRefCount(), before);
  hub().pending.reset();
  Engine::MainThreadQueue::Drain();
  env->Tick();
  EXPECT_EQ(Text("got"), "err the task was canceled");
  EXPECT_EQ(env->FunctionRefCount(), before);
}

}  // namespace
