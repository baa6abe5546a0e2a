// The lists that bound members take and give, one class per item type, named after it:
// `host.System.Collections.Generic.List.String` is a list of texts. Lists of engine references
// cross as lists of their objects.
#include <string>

#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "core/ServerData.h"
#include "engine/math/Color32.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "skill/TargetWithID.h"
#include "station/StationTask.h"

namespace {

template <class T>
using List = JS::HostList<T>;

#define LIST(T, name) const JS::Registrar<List<T>> k##name("System.Collections.Generic.List." #name, &List<T>::GetRegisterInfo)

using Bytes = std::vector<std::uint8_t>;
using ServerDataPtr = std::shared_ptr<ServerData>;
using TargetPtr = std::shared_ptr<Vorn::Skill::TargetWithID>;

LIST(std::string, String);
LIST(int, Int32);
LIST(Bytes, ByteArray);
LIST(Engine::Color32, Color32);
LIST(Engine::Object*, Object);
LIST(Engine::Component*, Component);
LIST(Engine::GameObject*, GameObject);
LIST(Engine::Transform*, Transform);
LIST(StationTask*, StationTask);
LIST(ServerDataPtr, ServerData);
LIST(TargetPtr, TargetWithID);

#undef LIST

}  // namespace
