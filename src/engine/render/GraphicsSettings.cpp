/*
 * Keeps the default pipeline asset and the quality levels' own assets in one shared state. The
 * asset in use is looked up anew on each call, so a change of quality level takes effect at once.
 */
#include "engine/render/GraphicsSettings.h"

#include <map>

#include "engine/app/QualitySettings.h"
#include "engine/loop/Engine.h"

namespace Engine {
namespace {
struct State {
  std::shared_ptr<RenderPipelineAsset> asset = std::make_shared<PipelineAsset>();
  std::map<int, std::shared_ptr<RenderPipelineAsset>> levels;
};
State& S() {
  static State& s = *new State;
  return s;
}
[[maybe_unused]] const int kReset = AddResetHandler([] { GraphicsSettings::Reset(); });
}  // namespace

PipelineAsset* PipelineAsset::Current() {
  // The raw pointer does not own the asset: replacing the asset or resetting the settings may
  // leave it dangling.
  return dynamic_cast<PipelineAsset*>(GraphicsSettings::currentRenderPipeline().get());
}

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::renderPipelineAsset() { return S().asset; }
void GraphicsSettings::set_renderPipelineAsset(std::shared_ptr<RenderPipelineAsset> asset) { S().asset = std::move(asset); }

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::currentRenderPipeline() {
  auto level = GetRenderPipelineAssetAt(QualitySettings::GetQualityLevel());
  return level ? level : S().asset;
}

void GraphicsSettings::SetQualityLevelAsset(int level, std::shared_ptr<RenderPipelineAsset> asset) {
  // Null removes the level's entry, so the level falls back to the default asset.
  if (asset) S().levels[level] = std::move(asset);
  else S().levels.erase(level);
}

std::shared_ptr<RenderPipelineAsset> GraphicsSettings::GetRenderPipelineAssetAt(int level) {
  auto it = S().levels.find(level);
  return it == S().levels.end() ? nullptr : it->second;
}

// A new state also builds a new default PipelineAsset.
void GraphicsSettings::Reset() { S() = State{}; }

}  // namespace Engine
