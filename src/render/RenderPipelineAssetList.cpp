/*
 * Registers the component by name at static initialisation, without binding any fields.
 */
#include "render/RenderPipelineAssetList.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<RenderPipelineAssetList>("RenderPipelineAssetList");
  return true;
}();
}  // namespace
