#pragma once
// The pipeline's frame: in the frame's Render phase every base camera that is enabled and
// active in the hierarchy renders, by increasing depth (equal depths in scene order), each
// followed by the live, enabled overlay cameras of its stack in stack order. Overlay cameras
// render only in a stack. Camera::Render renders one camera at once, outside the frame.
// Each camera's frame runs through the default renderer (ScriptableRenderer.h) and is
// recorded (FrameRecord.h). A pass that throws ends its camera's frame; the failure is logged
// and the other cameras render.
namespace Engine {

class Camera;

class RenderPipeline {
 public:
  static void RenderFrame();
  static void RenderCamera(Camera& camera);
};

}  // namespace Engine
