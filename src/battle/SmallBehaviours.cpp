// The small behaviours that battle templates carry: SyncTarget, CommanderMaskController, and
// the matcap converter MaterialMgr.
#include "assets/LoadMgr.h"
#include "battle/CommanderMaskController.h"
#include "battle/MaterialMgr.h"
#include "battle/SyncTarget.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<SyncTarget>("SyncTarget");
  Engine::ComponentRegistry::Register<CommanderMaskController>("CommanderMaskController")
      .Field("enableMask", &CommanderMaskController::enableMask);
  return true;
}();
}  // namespace

void CommanderMaskController::Mask() {
  using Engine::SpriteMaskInteraction;
  // Works on the sprites present at the call; ones added later keep their own mode until Mask runs
  // again.
  for (auto* sprite : gameObject()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
    SpriteMaskInteraction mode = SpriteMaskInteraction::None;
    // The sprite named "BG" shows outside the mask and the others inside it. With enableMask off,
    // all go back to None, which undoes an earlier call.
    if (enableMask)
      mode = sprite->gameObject()->name() == "BG" ? SpriteMaskInteraction::VisibleOutsideMask
                                                  : SpriteMaskInteraction::VisibleInsideMask;
    sprite->set_maskInteraction(mode);
  }
  for (auto* particles : gameObject()->GetComponentsInChildren<Engine::ParticleSystemRenderer>())
    particles->set_maskInteraction(enableMask ? SpriteMaskInteraction::VisibleInsideMask
                                              : SpriteMaskInteraction::None);
}

MaterialMgr& MaterialMgr::Ins() {
  static MaterialMgr ins;
  return ins;
}

// Changes src in place and returns the same pointer, so everything sharing that material changes
// with it.
std::shared_ptr<Engine::Material> MaterialMgr::GetMapCap(const std::shared_ptr<Engine::Material>& src,
                                                         const std::string& name) {
  if (!src) return src;
  if (auto it = cacheMat.find(src.get()); it != cacheMat.end()) {
    // The address alone proves nothing once a material has been freed, so the weak pointer must
    // still lead to src. A match means it is already converted, and name is then ignored.
    if (it->second.lock() == src) return src;
    cacheMat.erase(it);  // another material now lives at that address
  }
  const Engine::Material* shape = LoadMgr::Ins().LoadMaterial(name);
  // Failure leaves src unchanged and uncached, so a later call tries again.
  if (!shape) return src;
  src->set_shader(shape->shader());
  src->SetColor("_Color", shape->GetColor("_Color"));
  src->SetTexture("_MatCap", shape->GetTexture("_MatCap"));
  src->SetColor("_ReflectionColor", shape->GetColor("_ReflectionColor"));
  src->SetTexture("_ReflectionMap", shape->GetTexture("_ReflectionMap"));
  src->SetFloat("_ReflectionStrength", shape->GetFloat("_ReflectionStrength"));
  // Stored as a weak reference, which does not keep the material alive.
  cacheMat[src.get()] = src;
  return src;
}
