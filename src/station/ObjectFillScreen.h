#pragma once
// Places a virtual camera so that an object fills the screen: the camera keeps its rotation
// and stands back along its forward axis at the distance where a sphere round the object's
// bounds (half-diagonal × margin) just fills the vertical field of view, shifted by the
// framing values and an offset in the camera's own axes.
#include <optional>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/vcam/VirtualCamera.h"
#include "station/FillScreenData.h"

class ObjectFillScreen : public Engine::Cloneable<ObjectFillScreen, Engine::Behaviour> {
 public:
  Engine::Ref<Engine::VirtualCamera> mainCamera;
  FillScreenData data;
  std::optional<Engine::Bounds> _bounds;

  // With useCacheBound the bounds of the last measured framing are used ("bounds not set!"
  // is logged, and the camera stays, when there are none); otherwise the bounds of this
  // object's active renderers are measured and kept.
  void MoveCameraToFillScreenWithObject(const FillScreenData& data, Engine::Vector3 cameraGlobleOffset,
                                        bool useCacheBound = false);
  // The world bounds of the active renderers of the object and everything below it, grown to
  // enclose each; a box of no size at the object's position when there is none.
  static Engine::Bounds GetMaxBounds(const Engine::GameObject* object);

  // Scene descriptions name the camera by its object's path.
  std::string mainCameraPath;

 protected:
  void Awake() override;
};
