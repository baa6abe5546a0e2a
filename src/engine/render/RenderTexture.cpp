/*
 * Validates a target's description before the texture is built, then stands in for drawing by
 * counting operations and remembering the details of the latest one. Each Record method also marks
 * the texture as created, since being drawn into counts as a first use. The active target is one
 * shared pointer for the whole process, which keeps its texture alive until another is set or the
 * engine resets.
 */
#include "engine/render/RenderTexture.h"

#include <stdexcept>

#include "engine/loop/Engine.h"
#include "engine/render/Material.h"

namespace Engine {

namespace {
// Allocated once and not deleted, so it stays usable while other static objects are being
// destroyed.
std::shared_ptr<RenderTexture>& Active() {
  static std::shared_ptr<RenderTexture>& active = *new std::shared_ptr<RenderTexture>;
  return active;
}

// A clean engine draws to the screen.
[[maybe_unused]] const int kReset = AddResetHandler([] { Active().reset(); });

// Returns its argument so that the check can sit inside a constructor's initialiser list.
const RenderTextureDescriptor& Checked(const RenderTextureDescriptor& d) {
  if (d.width <= 0 || d.height <= 0)
    throw std::invalid_argument("RenderTexture: size must be positive, not " + std::to_string(d.width) + " x " +
                                std::to_string(d.height));
  if (d.depthBufferBits != 0 && d.depthBufferBits != 16 && d.depthBufferBits != 24 && d.depthBufferBits != 32)
    throw std::invalid_argument("RenderTexture: no depth buffer of " + std::to_string(d.depthBufferBits) + " bits");
  return d;
}
}  // namespace

RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : RenderTexture(RenderTextureDescriptor(width, height, format, depth)) {}

// The check runs while the arguments for the base are evaluated, so a bad size or depth throws
// before any part of the texture exists.
RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor)
    : Texture(Checked(descriptor).width, descriptor.height), descriptor_(descriptor) {
  if (descriptor_.msaaSamples < 1) descriptor_.msaaSamples = 1;
}

bool RenderTexture::Create() {
  created_ = true;
  return true;
}

void RenderTexture::RecordClear(bool depth, Color color) {
  created_ = true;
  ++drawing_.clears;
  drawing_.lastClearColor = color;
  drawing_.lastClearedDepth = depth;
}

void RenderTexture::RecordCameraRender(const std::string& cameraName) {
  created_ = true;
  ++drawing_.cameraRenders;
  drawing_.lastCamera = cameraName;
}

void RenderTexture::RecordCopy(const Texture* source, const Material* material) {
  created_ = true;
  ++drawing_.copies;
  // Names are copied instead of keeping pointers, so the record does not depend on how long the
  // source or material lives.
  drawing_.lastCopySource = source ? source->name() : "";
  drawing_.lastCopyMaterial = material ? material->name() : "";
}

const std::shared_ptr<RenderTexture>& RenderTexture::active() { return Active(); }
void RenderTexture::set_active(std::shared_ptr<RenderTexture> texture) { Active() = std::move(texture); }

}  // namespace Engine
