#pragma once
// A render pass: what one feature draws at one place (its event) of a camera's frame. The
// pipeline calls, for every camera that enqueued it, OnCameraSetup (with the frame's set-up
// buffer), later Execute in event order, and last OnCameraCleanup (with the clean-up buffer).
#include <string>

#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/DrawingSettings.h"
#include "engine/pipeline/RenderPassEvent.h"
#include "engine/pipeline/RenderingData.h"
#include "engine/pipeline/ScriptableRenderContext.h"

namespace Engine {

class ScriptableRenderPass {
 public:
  virtual ~ScriptableRenderPass() = default;

  RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
  // The name the frame record shows for the pass.
  std::string profilingName;

  virtual void OnCameraSetup(CommandBuffer& cmd, RenderingData& renderingData) {
    (void)cmd;
    (void)renderingData;
  }
  virtual void OnCameraCleanup(CommandBuffer& cmd) { (void)cmd; }
  virtual void Execute(ScriptableRenderContext& context, RenderingData& renderingData) = 0;

 protected:
  ScriptableRenderPass() = default;
  explicit ScriptableRenderPass(std::string name) : profilingName(std::move(name)) {}
  // Draw settings for the tag, sorted as given (the camera's default opaque sorting, usually).
  static DrawingSettings CreateDrawingSettings(const ShaderTagId& tag, const RenderingData& renderingData,
                                               SortingCriteria sorting) {
    (void)renderingData;
    return DrawingSettings{tag, sorting};
  }
};

}  // namespace Engine
