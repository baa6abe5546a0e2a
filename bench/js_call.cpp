// A script calling a host method with three numbers, through the binding layer and through the
// leanest engine callback doing the same sum (its arguments read as the numbers they are, its
// receiver from the internal field), both in the same isolate and context and called by the
// same script loop. The ratio of the two is the figure to watch.
#include <benchmark/benchmark.h>
#include <v8.h>

#include <memory>

#include "Ratio.h"
#include "engine/js/Binding.h"
#include "engine/js/MemoryLoader.h"
#include "engine/js/ScriptEnvironment.h"
#include "engine/js/V8State.h"

namespace {

constexpr int kCalls = 10'000'000;

struct Adder {
  double Add3(double a, double b, double c) { return a + b + c; }
};

const JS::Registrar<Adder> kAdder("Bench.Adder", [] {
  return JS::ClassBuilder<Adder>().Constructor(JS::New<Adder>()).Method("Add3", &Adder::Add3).Build();
});

std::string Loop(const char* cls) {
  return std::string("(function (n) { const a = new ") + cls +
         "(); let s = 0;"
         "  for (let i = 0; i < n; i++) s += a.Add3(i, 1, 2);"
         "  return s; })";
}

void LeanAdd3(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* adder = static_cast<Adder*>(info.This()->GetAlignedPointerFromInternalField(0));
  info.GetReturnValue().Set(adder->Add3(info[0].As<v8::Number>()->Value(), info[1].As<v8::Number>()->Value(),
                                        info[2].As<v8::Number>()->Value()));
}

void LeanConstruct(const v8::FunctionCallbackInfo<v8::Value>& info) {
  static Adder adder;
  info.This()->SetAlignedPointerInInternalField(0, &adder);
}

struct Environment {
  Environment() : env(std::make_shared<JS::MemoryLoader>()) {
    env.DeclareShape<double(int)>();
    env.Eval("var Adder = host.Bench.Adder;", "setup");
    // The lean class beside it, in the same context.
    JS::detail::EnvState* state = env.State();
    v8::Isolate* isolate = state->isolate;
    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handleScope(isolate);
    auto context = state->Context();
    v8::Context::Scope contextScope(context);
    auto ctor = v8::FunctionTemplate::New(isolate, LeanConstruct);
    ctor->InstanceTemplate()->SetInternalFieldCount(1);
    ctor->PrototypeTemplate()->Set(isolate, "Add3", v8::FunctionTemplate::New(isolate, LeanAdd3));
    context->Global()
        ->Set(context, v8::String::NewFromUtf8Literal(isolate, "LeanAdder"), ctor->GetFunction(context).ToLocalChecked())
        .Check();
  }
  ~Environment() { env.Dispose(); }
  JS::ScriptEnvironment env;
};

Environment& Env() {
  static Environment e;
  return e;
}

void BM_HostMethodThroughBindings(benchmark::State& state) {
  auto run = Env().env.Eval<JS::Callback<double(int)>>(Loop("Adder"), "bench");
  for (auto _ : state) benchmark::DoNotOptimize(run(kCalls));
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_HostMethodThroughBindings)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_LeanFunctionTemplateCallback(benchmark::State& state) {
  auto run = Env().env.Eval<JS::Callback<double(int)>>(Loop("LeanAdder"), "lean");
  for (auto _ : state) benchmark::DoNotOptimize(run(kCalls));
  state.SetItemsProcessed(state.iterations() * kCalls);
}
BENCHMARK(BM_LeanFunctionTemplateCallback)->Unit(benchmark::kMillisecond)->Iterations(2);

const BenchRatio::Watch kRatio("BM_HostMethodThroughBindings", "BM_LeanFunctionTemplateCallback");

}  // namespace

VORN_BENCHMARK_MAIN();
