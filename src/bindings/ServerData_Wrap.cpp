#include "bindings/ListConvert.h"
#include "core/ServerData.h"
#include "engine/js/Binding.h"

namespace {

struct ServerData_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<ServerData>()
        .Constructor(JS::New<ServerData>())
        .Property("key", &ServerData::key)
        .Property("name", &ServerData::name)
        .Property("host", &ServerData::host)
        .Property("port", &ServerData::port)
        .Property("id", &ServerData::id)
        .Build();
  }
};

const JS::Registrar<ServerData> kServerData("ServerData", &ServerData_Wrap::GetRegisterInfo);

}  // namespace
