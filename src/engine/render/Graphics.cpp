/*
 * Records blits and clears on the render texture they draw into, and keeps the global textures and
 * the count of screen clears in one shared state that an engine reset replaces.
 */
#include "engine/render/Graphics.h"

#include <map>

#include "engine/loop/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

namespace {
struct State {
  std::map<int, std::shared_ptr<Texture>> globals;
  int screenClears = 0;
};
State& S() {
  static State& s = *new State;
  return s;
}
[[maybe_unused]] const int kReset = AddResetHandler([] { S() = State{}; });
}  // namespace

void Graphics::Blit(const std::shared_ptr<Texture>& source, const std::shared_ptr<RenderTexture>& dest,
                    const std::shared_ptr<Material>& material, int) {
  // A copy to the screen leaves no record.
  if (dest) dest->RecordCopy(source.get(), material.get());
}

void Graphics::SetGlobalTexture(ShaderPropertyId property, std::shared_ptr<Texture> texture) {
  S().globals[property.id] = std::move(texture);
}

std::shared_ptr<Texture> Graphics::GetGlobalTexture(ShaderPropertyId property) {
  auto it = S().globals.find(property.id);
  // A property that was never set gives null.
  return it == S().globals.end() ? nullptr : it->second;
}

void GL::Clear(bool clearDepth, bool clearColor, Color backgroundColor, float) {
  const auto& target = RenderTexture::active();
  if (!target) {
    ++S().screenClears;
    return;
  }
  // A depth-only clear hands back the last clear colour, so the record does not take on a colour
  // that was not applied.
  if (clearColor || clearDepth) target->RecordClear(clearDepth, clearColor ? backgroundColor : target->drawing().lastClearColor);
}

int GL::screenClears() { return S().screenClears; }

}  // namespace Engine
