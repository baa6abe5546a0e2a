#pragma once
// What the drawing passes share (video, stencil write, distortion draw, planar shadow): on
// the cameras their rule admits, draw the camera's culled renderers whose shaders have a pass
// with the pass's tag, sorted as the camera sorts opaque objects, through the pass's filter
// (every queue, every layer).
#include <string>

#include "engine/pipeline/ScriptableRenderPass.h"

namespace Render {

class TaggedDrawPass : public Engine::ScriptableRenderPass {
 public:
  Engine::ShaderTagId shaderTag;
  Engine::FilteringSettings filtering = Engine::FilteringSettings::defaultValue();

  void Execute(Engine::ScriptableRenderContext& context, Engine::RenderingData& renderingData) override {
    if (!DrawsOn(renderingData)) return;
    const Engine::DrawingSettings settings =
        CreateDrawingSettings(shaderTag, renderingData, renderingData.cameraData.defaultOpaqueSortFlags);
    context.DrawRenderers(renderingData.cullResults, settings, filtering);
  }

 protected:
  TaggedDrawPass(std::string name, std::string tag)
      : ScriptableRenderPass(std::move(name)), shaderTag(std::move(tag)) {}
  // The pass's camera rule.
  virtual bool DrawsOn(const Engine::RenderingData& renderingData) const = 0;
};

}  // namespace Render
