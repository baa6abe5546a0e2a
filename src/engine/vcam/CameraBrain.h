#pragma once
// The blender between virtual cameras, on the object of the real camera it drives. Once per
// frame, after the late-frame steps of every component (a hook of the LateUpdate phase, so a
// camera moved in a late-frame step is shown in the same frame), each enabled brain:
//   1. picks the live camera: the solo camera when one is set and takes part (enabled and
//      active in the hierarchy), otherwise the taking-part camera with the highest priority,
//      on equal priority the one enabled last; none when no camera takes part;
//   2. on a change of camera, starts a blend of defaultBlendTime seconds from the view it
//      showed until then to the new camera, or cuts when that time is 0 or nothing was shown
//      yet; a change in the middle of a blend blends on from the view of that moment;
//   3. advances a running blend by the scaled frame time;
//   4. writes the view to its object's transform (world position and rotation) and the lens's
//      field of view and clip planes to the Camera on its object, when there is one.
// During a blend the view goes from the outgoing camera (its current pose while it still takes
// part, else its pose when the blend began) to the incoming one, eased in and out; position
// and field of view are interpolated, rotation spherically.
#include <cstdint>
#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/vcam/VirtualCamera.h"

namespace Engine {

struct CameraView {
  Vector3 position;
  Quaternion rotation;
  LensSettings lens;

  static CameraView Of(const VirtualCamera& camera);
};

struct CameraBlend {
  Ref<VirtualCamera> from;  // none when the outgoing view had no camera of its own
  Ref<VirtualCamera> to;
  float duration = 0;
  float elapsed = 0;
  CameraView fromView;  // the outgoing view when the blend began

  // 0 at the start, 1 at the end, eased in and out.
  float Weight() const;
};

// One change of the live camera, as the brain recorded it.
struct CameraSwitch {
  Ref<VirtualCamera> from;
  Ref<VirtualCamera> to;
  float blendTime = 0;  // 0: a cut
  std::int64_t frame = 0;
};

class CameraBrain final : public Cloneable<CameraBrain, Behaviour> {
 public:
  static constexpr float kDefaultBlendTime = 2.0f;

  // Seconds of the blend on a change of camera; 0 cuts. Negative values read as 0.
  float defaultBlendTime() const { return defaultBlendTime_; }
  void set_defaultBlendTime(float seconds) { defaultBlendTime_ = seconds < 0 ? 0 : seconds; }

  // One solo camera for every brain; nullptr clears it. A solo camera that does not take part
  // is passed over.
  static VirtualCamera* SoloCamera();
  static void SetSoloCamera(VirtualCamera* camera);

  // The camera rule of step 1, over the cameras that take part now.
  static VirtualCamera* Choose();

  // The live camera and the running blend, as of the brain's last update.
  VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
  bool IsBlending() const { return blend_.has_value(); }
  const std::optional<CameraBlend>& ActiveBlend() const { return blend_; }
  const std::optional<CameraSwitch>& LastSwitch() const { return lastSwitch_; }
  // The view the brain wrote last (none before its first update with a camera).
  const std::optional<CameraView>& View() const { return view_; }

  // Steps 1 to 4 with this frame time (the frame hook calls it for every enabled brain).
  void ManualUpdate(float deltaTime);

  // Every enabled brain, in the order they were enabled.
  static void UpdateAll(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(const CameraView& view);

  float defaultBlendTime_ = kDefaultBlendTime;
  Ref<VirtualCamera> active_;
  bool hadCamera_ = false;
  std::optional<CameraBlend> blend_;
  std::optional<CameraSwitch> lastSwitch_;
  std::optional<CameraView> view_;
};

}  // namespace Engine
