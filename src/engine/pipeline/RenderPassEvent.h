#pragma once
// Where a render pass runs within a camera's frame: a smaller number runs earlier. Passes of
// the same event run in the order they were enqueued. Any number is allowed between the
// named places (AfterRenderingTransparents + 1 runs right after them).
namespace Engine {

enum class RenderPassEvent : int {
  BeforeRendering = 0,
  BeforeRenderingShadows = 50,
  AfterRenderingShadows = 100,
  BeforeRenderingPrePasses = 150,
  AfterRenderingPrePasses = 200,
  BeforeRenderingOpaques = 250,
  AfterRenderingOpaques = 300,
  BeforeRenderingSkybox = 350,
  AfterRenderingSkybox = 400,
  BeforeRenderingTransparents = 450,
  AfterRenderingTransparents = 500,
  BeforeRenderingPostProcessing = 550,
  AfterRenderingPostProcessing = 600,
  AfterRendering = 1000,
};

constexpr RenderPassEvent operator+(RenderPassEvent e, int offset) {
  return static_cast<RenderPassEvent>(static_cast<int>(e) + offset);
}

}  // namespace Engine
