#include "skill/FxBeam.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<FxBeam>("FxBeam").Field("fixY", &FxBeam::fixY);
  return true;
}();
}  // namespace
