#pragma once
// The glow of the main page's starship: scripts add a Fresnel-rim material after each ship
// renderer's own first material, and take it away again.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Behaviour.h"

class MainPageFresnelEffect : public Engine::Cloneable<MainPageFresnelEffect, Engine::Behaviour> {
 public:
  std::vector<Engine::Ref<Engine::Renderer>> shipRenderers;
  std::shared_ptr<Engine::Material> glowMat;

  // Every ship renderer gets exactly its first material and the glow (nothing without glow).
  void EnableShipFresnelEffect();
  // Every ship renderer keeps only its first material.
  void DisableShipFresnelEffect();
};
