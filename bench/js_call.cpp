// A script calling a host method with three numbers, through the binding layer and through a
// bare engine callback. The ratio of the two is the figure to watch.
#include <benchmark/benchmark.h>
#include <v8.h>

#include <memory>

#include "engine/js/Binding.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"

namespace {

constexpr int kCalls = 10'000'000;

struct Adder {
  double Add3(double a, double b, double c) { return a + b + c; }
};

const JS::Registrar<Adder> kAdder("Bench.Adder", [] {
  return JS::ClassBuilder<Adder>().Constructor(JS::New<Adder>()).Method("Add3", &Adder::Add3).Build();
});

const char* kLoop =
    "(function (n) { const a = new Adder(); let s = 0;"
    "  for (let i = 0; i < n; i++) s += a.Add3(i, 1, 2);"
    "  return s; })";

void BM_HostMethodThroughBindings(benchmark::State& state) {
  JS::ScriptEnvironment env(std::make_shared<JS::MemoryLoader>());
  env.DeclareShape<double(int)>();
  env.Eval("var Adder = host.Bench.Adder;", "setup");
  auto run = env.Eval<JS::Callback<double(int)>>(kLoop, "bench");
  for (auto _ : state) benchmark::DoNotOptimize(run(kCalls));
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_HostMethodThroughBindings)->Unit(benchmark::kMillisecond)->Iterations(3);

void BareAdd3(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* adder = static_cast<Adder*>(info.This()->GetAlignedPointerFromInternalField(0));
  auto context = info.GetIsolate()->GetCurrentContext();
  info.GetReturnValue().Set(adder->Add3(info[0]->NumberValue(context).FromJust(),
                                        info[1]->NumberValue(context).FromJust(),
                                        info[2]->NumberValue(context).FromJust()));
}

void BareConstruct(const v8::FunctionCallbackInfo<v8::Value>& info) {
  static Adder adder;
  info.This()->SetAlignedPointerInInternalField(0, &adder);
}

void BM_BareFunctionTemplateCallback(benchmark::State& state) {
  // The environment above has initialised the engine for the process.
  JS::ScriptEnvironment keepEngineUp(std::make_shared<JS::MemoryLoader>());
  v8::Isolate::CreateParams params;
  std::unique_ptr<v8::ArrayBuffer::Allocator> allocator(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
  params.array_buffer_allocator = allocator.get();
  v8::Isolate* isolate = v8::Isolate::New(params);
  {
    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handleScope(isolate);
    auto context = v8::Context::New(isolate);
    v8::Context::Scope contextScope(context);
    auto ctor = v8::FunctionTemplate::New(isolate, BareConstruct);
    ctor->InstanceTemplate()->SetInternalFieldCount(1);
    ctor->PrototypeTemplate()->Set(isolate, "Add3", v8::FunctionTemplate::New(isolate, BareAdd3));
    context->Global()
        ->Set(context, v8::String::NewFromUtf8Literal(isolate, "Adder"), ctor->GetFunction(context).ToLocalChecked())
        .Check();
    auto source = v8::String::NewFromUtf8(isolate, kLoop).ToLocalChecked();
    auto fn = v8::Script::Compile(context, source).ToLocalChecked()->Run(context).ToLocalChecked().As<v8::Function>();
    v8::Local<v8::Value> n = v8::Integer::New(isolate, kCalls);
    for (auto _ : state) {
      v8::HandleScope loopScope(isolate);
      benchmark::DoNotOptimize(fn->Call(context, v8::Undefined(isolate), 1, &n).ToLocalChecked());
    }
  }
  isolate->Dispose();
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_BareFunctionTemplateCallback)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
