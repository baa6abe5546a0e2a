#pragma once
// What passes draw through during one camera's frame: command buffers carried out in order
// and draws of the camera's culled renderers by shader pass tag. Headless, each lands in the
// camera frame's record (FrameRecord.h); temporary targets live in the frame's list.
#include "engine/pipeline/CommandBuffer.h"
#include "engine/pipeline/DrawingSettings.h"
#include "engine/pipeline/RenderingData.h"

namespace Engine {

struct CameraFrame;

class ScriptableRenderContext {
 public:
  explicit ScriptableRenderContext(CameraFrame& frame) : frame_(&frame) {}

  // Carries out the buffer's commands now, in order; the buffer itself may be reused after.
  void ExecuteCommandBuffer(const CommandBuffer& buffer);
  // Draws the culled renderers that pass the filter and whose shader has a pass with the
  // settings' tag, each once.
  void DrawRenderers(const CullingResults& cullingResults, const DrawingSettings& drawingSettings,
                     const FilteringSettings& filteringSettings);
  void Submit() {}

  // The queue a material draws in: its own, or 2000 (geometry) for the shader's default.
  static int RenderQueueOf(const Material& material);

 private:
  CameraFrame* frame_;
};

}  // namespace Engine
