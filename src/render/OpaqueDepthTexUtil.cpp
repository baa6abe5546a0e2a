/*
 * Writes the component's two switches into the current pipeline asset at start and clears them
 * there on destruction.
 */
#include "render/OpaqueDepthTexUtil.h"

#include <stdexcept>

#include "engine/render/GraphicsSettings.h"
#include "engine/scene/ComponentRegistry.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<OpaqueDepthTexUtil>("OpaqueDepthTexUtil")
      .Field("enableOpaqueTexture", &OpaqueDepthTexUtil::enableOpaqueTexture)
      .Field("enableDepthTexture", &OpaqueDepthTexUtil::enableDepthTexture);
  return true;
}();

Engine::PipelineAsset& CurrentAsset() {
  auto* asset = Engine::PipelineAsset::Current();
  if (!asset) throw std::logic_error("OpaqueDepthTexUtil: the current quality level has no pipeline asset of this pipeline");
  return *asset;
}
}  // namespace

void OpaqueDepthTexUtil::Start() {
  auto& asset = CurrentAsset();
  asset.supportsCameraDepthTexture = enableDepthTexture;
  asset.supportsCameraOpaqueTexture = enableOpaqueTexture;
}

void OpaqueDepthTexUtil::OnDestroy() {
  // The asset is looked up again, and here a missing one is simply skipped instead of throwing as
  // in Start. The values from before Start are not kept: both switches end up false even if they
  // were on earlier.
  if (auto* asset = Engine::PipelineAsset::Current()) {
    asset->supportsCameraDepthTexture = false;
    asset->supportsCameraOpaqueTexture = false;
  }
}
