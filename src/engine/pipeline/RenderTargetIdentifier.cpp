/*
 * Builds target identifiers, gives each a readable name and resolves a handle's name to its
 * property id through Shader.
 */
#include "engine/pipeline/RenderTargetIdentifier.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"

namespace Engine {

// A null texture gives Kind::None, which is why ToString can dereference texture_ under
// Kind::Texture without a test. kind_ is declared before texture_, so the pointer is tested before
// it is moved from.
RenderTargetIdentifier::RenderTargetIdentifier(std::shared_ptr<RenderTexture> texture)
    : kind_(texture ? Kind::Texture : Kind::None), texture_(std::move(texture)) {}

RenderTargetIdentifier RenderTargetIdentifier::CameraTarget() {
  RenderTargetIdentifier id;
  id.kind_ = Kind::CameraTarget;
  return id;
}

std::string RenderTargetIdentifier::ToString() const {
  switch (kind_) {
    case Kind::None: return "";
    case Kind::CameraTarget: return "CameraTarget";
    case Kind::Temporary: return Shader::PropertyName(nameId_);
    case Kind::Texture: return texture_->name();
  }
  return "";
}

void RenderTargetHandle::Init(std::string_view name) { id = Shader::PropertyToID(name); }

}  // namespace Engine
