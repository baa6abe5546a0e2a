/*
 * Stands in for drawing by writing into one CameraFrame. ExecuteCommandBuffer applies commands to
 * the frame's temporaries or a destination texture, then stores the whole list; DrawRenderers
 * filters the culled renderers and stores those that would draw.
 */
#include "engine/pipeline/ScriptableRenderContext.h"

#include "engine/pipeline/FrameRecord.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {
constexpr int kGeometryQueue = 2000;

void Run(CameraFrame& frame, const RenderCommand& c) {
  using Kind = RenderCommand::Kind;
  switch (c.kind) {
    case Kind::GetTemporary: {
      // An older live entry is marked dead, not removed, so the list keeps its history and at most
      // one entry per id is live.
      for (auto& t : frame.temporaries)
        if (t.live && t.nameId == c.nameId) t.live = false;  // got again: the new description holds
      frame.temporaries.push_back(TemporaryTarget{c.nameId, Shader::PropertyName(c.nameId), c.descriptor, c.filter, true});
      break;
    }
    case Kind::ReleaseTemporary:
      for (auto& t : frame.temporaries)
        if (t.live && t.nameId == c.nameId) t.live = false;
      break;
    case Kind::Blit:
      // Only a blit into a real texture is noted on its target. The source pointer is null when
      // the source is the camera target or a temporary.
      if (c.dest.kind() == RenderTargetIdentifier::Kind::Texture) c.dest.texture()->RecordCopy(c.source.texture().get(), c.material.get());
      break;
    case Kind::DrawMesh:
    case Kind::SetGlobalTexture: break;
  }
}

bool Draws(const Renderer& r, const DrawingSettings& d, const FilteringSettings& f) {
  if (!r.enabled() || !r.gameObject()->activeInHierarchy()) return false;
  // Bit n of the mask stands for layer n: mask 5 (bits 0 and 2) rejects layer 3, as 5 & 8 is 0.
  if ((f.layerMask & (1 << r.gameObject()->layer())) == 0) return false;
  // Tag and queue must match on the same material. The first with both settles it, so further
  // matches add nothing.
  for (const auto& m : r.sharedMaterials()) {
    if (!m || !m->shader() || !m->shader()->HasPassTag(d.shaderPassName.name)) continue;
    if (f.renderQueueRange.Contains(ScriptableRenderContext::RenderQueueOf(*m))) return true;
  }
  return false;
}
}  // namespace

int ScriptableRenderContext::RenderQueueOf(const Material& material) {
  return material.renderQueue() >= 0 ? material.renderQueue() : kGeometryQueue;
}

void ScriptableRenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
  for (const auto& c : buffer.commands()) Run(*frame_, c);
  frame_->buffers.push_back(ExecutedBuffer{buffer.name, buffer.commands()});
}

void ScriptableRenderContext::DrawRenderers(const CullingResults& cullingResults, const DrawingSettings& drawingSettings,
                                            const FilteringSettings& filteringSettings) {
  DrawRecord record{drawingSettings.shaderPassName.name, drawingSettings.sortingCriteria, filteringSettings, {}};
  for (const auto& ref : cullingResults.visibleRenderers)
    if (auto* r = ref.get(); r && Draws(*r, drawingSettings, filteringSettings)) record.renderers.push_back(ref);
  // Stored even when no renderer passed, so an empty draw still shows.
  frame_->draws.push_back(std::move(record));
}

}  // namespace Engine
