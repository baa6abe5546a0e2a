#include "bindings/FunctionSlot.h"
#include "engine/js/Binding.h"
#include "engine/js/HostTask.h"
#include "platform/TranslationManager.h"

namespace {

using T = TranslationManager;
using Text = std::string;
using Report = JS::Callback<void(int, std::string)>;
using HostReport = void(int, const std::string&);

// The host task as the thenable scripts await.
std::shared_ptr<JS::HostTask> ForScripts(const Engine::Task<std::string>& task) {
  auto source = std::make_shared<JS::TaskSource<std::string>>();
  task.OnCompleted([source](const Engine::Task<std::string>& done) {
    try {
      source->SetResult(done.Result());
    } catch (const std::exception& e) {
      source->SetException(e.what());
    }
  });
  return source;
}

struct TranslationManager_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<T>()
        .Constructor(JS::New<T>())
        .Function("TranslateText", [](Text target, Text text) { return ForScripts(T::TranslateText(target, text)); },
                  [](Text target, Text text, Text source) { return ForScripts(T::TranslateText(target, text, source)); })
        .Function("DetectText", [](Text text) { return ForScripts(T::DetectText(text)); })
        .StaticProperty(
            "onTrasnslateCallBack", [] { return JS::ToScriptCallback<void(int, std::string)>(T::onTrasnslateCallBack); },
            [](Report cb) { T::onTrasnslateCallBack = JS::ToHostFunction<HostReport>(cb); })
        .StaticProperty(
            "onDetectCallBack", [] { return JS::ToScriptCallback<void(int, std::string)>(T::onDetectCallBack); },
            [](Report cb) { T::onDetectCallBack = JS::ToHostFunction<HostReport>(cb); })
        .Build();
  }
};

const JS::Registrar<T> kTranslationManager("TranslationManager", &TranslationManager_Wrap::GetRegisterInfo);

}  // namespace
