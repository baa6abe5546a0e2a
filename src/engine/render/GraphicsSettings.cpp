#include "engine/render/GraphicsSettings.h"

namespace Engine {
namespace {
std::shared_ptr<RenderPipelineAsset>& Current() {
  static std::shared_ptr<RenderPipelineAsset> asset = std::make_shared<RenderPipelineAsset>();
  return asset;
}
}  // namespace

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::renderPipelineAsset() { return Current(); }
void GraphicsSettings::set_renderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset) { Current() = std::move(asset); }
void GraphicsSettings::Reset() { Current() = std::make_shared<RenderPipelineAsset>(); }

}  // namespace Engine
