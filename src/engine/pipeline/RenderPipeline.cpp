/*
 * Drives rendering for the cameras: it gathers the enabled renderers once per frame, sorts the
 * base cameras by depth and passes each, then its overlay stack, to the default
 * ScriptableRenderer. Frame and single-camera rendering both go through Render, which confines a
 * std::exception to the camera that raised it.
 */
#include "engine/pipeline/RenderPipeline.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/pipeline/ScriptableRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
std::vector<Ref<Renderer>> SceneRenderers() {
  std::vector<Ref<Renderer>> out;
  for (Renderer* r : Renderer::inScenes())
    if (r->enabled()) out.emplace_back(r);
  return out;
}

void Render(Camera& camera, const std::vector<Ref<Renderer>>& renderers) {
  try {
    ScriptableRenderer::Default().RenderCamera(camera, renderers);
  } catch (const std::exception& e) {
    Log::Exception(std::string("render pipeline: ") + e.what());
  }
}

// Initialising this constant installs the handlers at program start, so nothing has to call a
// set-up function.
[[maybe_unused]] const bool kInstalled = [] {
  Camera::SetRenderHandler([](Camera& camera) { RenderPipeline::RenderCamera(camera); });
  FrameHooks::Add(FramePhase::Render, [] { RenderPipeline::RenderFrame(); });
  AddResetHandler([] {
    FrameRecord::Clear();
    CommandBufferPool::Reset();
    ScriptableRenderer::Default().Reset();
  });
  return true;
}();
}  // namespace

void RenderPipeline::RenderFrame() {
  std::vector<Camera*> cameras;
  for (Camera* c : Camera::enabledCameras()) {
    auto* data = c->GetComponent<PipelineCameraData>();
    if (data && data->renderType() == CameraRenderType::Overlay) continue;
    cameras.push_back(c);
  }
  if (cameras.empty()) return;
  // Stable, so depths 1, 0, 1 become 0, 1, 1 with the two 1s still in their enabledCameras order.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
  const auto renderers = SceneRenderers();
  for (Camera* base : cameras) {
    Render(*base, renderers);
    auto* data = base->GetComponent<PipelineCameraData>();
    if (!data) continue;
    // A local copy, so code run while an overlay renders can change the camera's stack without
    // upsetting the loop.
    const auto stack = data->cameraStack();
    for (const auto& ref : stack)
      if (Camera* overlay = ref.get(); overlay && overlay != base && overlay->isActiveAndEnabled()) Render(*overlay, renderers);
  }
}

void RenderPipeline::RenderCamera(Camera& camera) { Render(camera, SceneRenderers()); }

}  // namespace Engine
