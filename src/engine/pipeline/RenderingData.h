#pragma once
// What the pipeline hands the features and passes for one camera's frame.
#include <vector>

#include "engine/pipeline/DrawingSettings.h"
#include "engine/pipeline/RenderTargetIdentifier.h"
#include "engine/render/PipelineCameraData.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Camera;
class Renderer;

struct CameraData {
  Ref<Engine::Camera> camera;
  // The camera's target: its target texture's size and format, or the screen's.
  RenderTextureDescriptor cameraTargetDescriptor;
  CameraRenderType renderType = CameraRenderType::Base;
  bool postProcessEnabled = false;
  SortingCriteria defaultOpaqueSortFlags = SortingCriteria::CommonOpaque;
};

// The renderers the camera sees: enabled, active in the hierarchy and on a layer of its
// culling mask (headless there is no frustum test).
struct CullingResults {
  std::vector<Ref<Renderer>> visibleRenderers;
};

struct RenderingData {
  CameraData cameraData;
  CullingResults cullResults;
  // The camera's colour target.
  RenderTargetIdentifier cameraColorTarget;
  bool supportsDynamicBatching = false;
};

}  // namespace Engine
