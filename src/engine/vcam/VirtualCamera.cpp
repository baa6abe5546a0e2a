/*
 * Keeps the process-wide list of enabled cameras that the brains choose from. Enabling a camera
 * stamps and appends it, disabling removes it, and the component registration lets JSON values set
 * its priority and lens.
 */
#include "engine/vcam/VirtualCamera.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace {

struct Registry {
  std::vector<VirtualCamera*> enabled;
  std::uint64_t nextStamp = 1;
};
Registry& R() {
  static Registry registry;
  return registry;
}

const bool kRegistered = [] {
  ComponentRegistry::Register<VirtualCamera>("VirtualCamera")
      .Field("priority", &VirtualCamera::priority)
      .Field("fieldOfView", [](VirtualCamera& c, const nlohmann::json& v) { c.lens.fieldOfView = v.get<float>(); })
      .Field("nearClipPlane", [](VirtualCamera& c, const nlohmann::json& v) { c.lens.nearClipPlane = v.get<float>(); })
      .Field("farClipPlane", [](VirtualCamera& c, const nlohmann::json& v) { c.lens.farClipPlane = v.get<float>(); });
  // Clears the list but not nextStamp, so stamps keep growing across a reset and later cameras
  // still compare as newer.
  AddResetHandler([] { R().enabled.clear(); });
  return true;
}();

}  // namespace

const std::vector<VirtualCamera*>& VirtualCamera::Enabled() { return R().enabled; }

void VirtualCamera::OnEnable() {
  stamp_ = R().nextStamp++;
  R().enabled.push_back(this);
}

void VirtualCamera::OnDisable() { std::erase(R().enabled, this); }

}  // namespace Engine
