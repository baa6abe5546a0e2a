#pragma once
// Drawing outside a camera: copies of one texture into a render texture through a material,
// clears of the active render target, and the textures every shader sees by name. Headless
// each lands in the record of the render texture it draws into (RenderTexture::drawing()).
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/ShaderPropertyId.h"

namespace Engine {

class Material;
class RenderTexture;
class Texture;

class Graphics {
 public:
  // Copies `source` into `dest` (none: the screen) through the material's passes (-1: all
  // of them); without a material, a plain copy.
  static void Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                   const std::shared_ptr<Material>& material = nullptr, int pass = -1);

  // Textures bound for every shader under a property name.
  static void SetGlobalTexture(ShaderPropertyId property, std::shared_ptr<Texture> texture);
  static std::shared_ptr<Texture> GetGlobalTexture(ShaderPropertyId property);
};

class GL {
 public:
  // Clears the active render target (RenderTexture::active); the screen when there is none.
  static void Clear(bool clearDepth, bool clearColor, Color backgroundColor, float depth = 1.0f);
  // How often the screen was cleared.
  static int screenClears();
};

}  // namespace Engine
