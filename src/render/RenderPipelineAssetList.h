#pragma once
// Pipeline assets listed in a scene so that they ship with it; nothing reads the list.
#include <memory>
#include <vector>

#include "engine/render/GraphicsSettings.h"
#include "engine/scene/Behaviour.h"

class RenderPipelineAssetList : public Engine::Cloneable<RenderPipelineAssetList, Engine::Behaviour> {
 public:
  std::vector<std::shared_ptr<Engine::RenderPipelineAsset>> assets;
};
