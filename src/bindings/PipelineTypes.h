#pragma once
// How the render pipeline's per-camera data crosses to scripts: a copied value (features take
// it by reference and write it back).
#include <stdexcept>

#include "bindings/EngineTypes.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/ScriptableRenderer.h"

JS_VALUE_TYPE(Engine::RenderingData);

namespace Bindings {
// Features enqueue into the renderer they are given; none is refused.
inline Engine::ScriptableRenderer& RendererArgument(Engine::ScriptableRenderer* renderer) {
  if (!renderer) throw std::invalid_argument("AddRenderPasses needs a renderer");
  return *renderer;
}
}  // namespace Bindings
