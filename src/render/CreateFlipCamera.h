#pragma once
// A planar reflection: on the reflecting surface, it clones the mirrored camera (a frame after
// its first frame) into a camera that renders only the reflection layer, mirrored in the plane
// of height 0, into a half-screen texture that the surface's material shows. The mirror is
// set once and does not follow later moves of the camera.
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Behaviour.h"

class CreateFlipCamera : public Engine::Cloneable<CreateFlipCamera, Engine::Behaviour> {
 public:
  std::shared_ptr<Engine::RenderTexture> reflectionTex;
  Engine::Ref<Engine::GameObject> needRenderObject;
  std::string reflectionLayerName;
  Engine::Ref<Engine::Camera> mainCamera;
  std::shared_ptr<Engine::Material> material;

  // The clone made at set-up, once it exists.
  Engine::Camera* reflectionCamera() const { return reflection_.get(); }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::Routine SetUp();
  Engine::Ref<Engine::Camera> reflection_;
};
