#include "bindings/CatalogTypes.h"

struct Engine_AsyncOperationHandle_Wrap {
  using ListLoad = Engine::AsyncOperationHandle<std::vector<Engine::Object*>>;
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<ListLoad>()
        .CopyByValue()
        .Method("IsValid", [](ListLoad& h) { return h.IsValid(); })
        .Property("IsDone", [](ListLoad& h) { return h.IsDone(); })
        .Build();
  }
};

static const JS::Registrar<Engine_AsyncOperationHandle_Wrap::ListLoad> registrar(
    "Engine.AsyncOperationHandle", &Engine_AsyncOperationHandle_Wrap::GetRegisterInfo);
