#include <node.h>
#include <uv.h>

#include <mutex>
#include <stdexcept>

#include "engine/js/V8State.h"

namespace JS::detail {
namespace {

// One platform per process, kept until the process ends: environments come and go, the
// engine itself is brought up once, through libnode's process set-up, so that a debugged
// environment can carry libnode's inspector. The host keeps its own standard streams, signals,
// resource limits, OpenSSL set-up and command line.
std::unique_ptr<node::InitializationResult>& Process() {
  static std::unique_ptr<node::InitializationResult> process;
  return process;
}

}  // namespace

// The isolate's platform tasks (and its delayed tasks, which are loop timers) run from this
// loop; the referenced handle keeps the loop alive, so that a non-blocking run of it always
// looks at what arrived.
struct TaskLoop {
  uv_loop_t loop;
  uv_async_t alive;
};

void EnsureV8() {
  static std::once_flag once;
  std::call_once(once, [] {
    // The command line given is the program's name alone: its parse only sets the defaults
    // (the inspector's among them).
    using F = node::ProcessInitializationFlags::Flags;
    Process() = node::InitializeOncePerProcess(
        {"vorn"}, {F::kNoStdioInitialization, F::kNoDefaultSignalHandling, F::kDisableNodeOptionsEnv,
                   F::kNoPrintHelpOrVersionOutput, F::kNoInitOpenSSL, F::kNoAdjustResourceLimits,
                   F::kNoUseLargePages, F::kNoParseGlobalDebugVariables});
  });
  if (!Process() || Process()->early_return() || !Process()->platform())
    throw std::runtime_error("the script engine cannot be initialised");
}

node::MultiIsolatePlatform* Platform() { return Process()->platform(); }

v8::Isolate* NewIsolate(const v8::Isolate::CreateParams& params, TaskLoop*& loop) {
  loop = new TaskLoop();
  uv_loop_init(&loop->loop);
  uv_async_init(&loop->loop, &loop->alive, nullptr);
  v8::Isolate* isolate = v8::Isolate::Allocate();
  Platform()->RegisterIsolate(isolate, &loop->loop);
  v8::Isolate::Initialize(isolate, params);
  return isolate;
}

uv_loop_s* LoopOf(TaskLoop* loop) { return &loop->loop; }

void RunTasks(v8::Isolate* isolate, TaskLoop* loop) {
  uv_run(&loop->loop, UV_RUN_NOWAIT);
  while (Platform()->FlushForegroundTasks(isolate)) {
  }
}

void DisposeIsolate(v8::Isolate* isolate, TaskLoop* loop) {
  Platform()->UnregisterIsolate(isolate);
  isolate->Dispose();
  uv_close(reinterpret_cast<uv_handle_t*>(&loop->alive), nullptr);
  uv_run(&loop->loop, UV_RUN_NOWAIT);  // the closed handles' last turn
  // A handle still open would make freeing the loop unsafe; it is left then, never waited on.
  if (uv_loop_close(&loop->loop) == 0) delete loop;
}

}  // namespace JS::detail
