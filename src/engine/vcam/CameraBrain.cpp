/*
 * Drives the enabled brains once per LateUpdate phase through ManualUpdate, which chooses a
 * camera, keeps the blend state and hands the resulting view to Apply. The list of enabled brains
 * and the solo camera are shared by the whole process; the live camera, blend and last view belong
 * to each brain. That last view outlives the camera that produced it, and a later blend can start
 * from it. The registration, frame hook and reset handler are installed during static
 * initialisation.
 */
#include "engine/vcam/CameraBrain.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

struct State {
  std::vector<CameraBrain*> brains;
  Ref<VirtualCamera> solo;
};
State& S() {
  static State state;
  return state;
}

const bool kRegistered = [] {
  ComponentRegistry::Register<CameraBrain>("CameraBrain")
      .Field("defaultBlendTime", [](CameraBrain& b, const nlohmann::json& v) { b.set_defaultBlendTime(v.get<float>()); });
  FrameHooks::Add(FramePhase::LateUpdate, [] { CameraBrain::UpdateAll(Time::deltaTime); });
  AddResetHandler([] {
    S().brains.clear();
    S().solo.reset();
  });
  return true;
}();

// Compares addresses without reading through the pointer, so a camera counts exactly while it is
// in the enabled list.
bool TakesPart(const VirtualCamera* camera) {
  const auto& enabled = VirtualCamera::Enabled();
  return camera && std::find(enabled.begin(), enabled.end(), camera) != enabled.end();
}

LensSettings Mix(const LensSettings& a, const LensSettings& b, float t) {
  return {Mathf::LerpUnclamped(a.fieldOfView, b.fieldOfView, t), Mathf::LerpUnclamped(a.nearClipPlane, b.nearClipPlane, t),
          Mathf::LerpUnclamped(a.farClipPlane, b.farClipPlane, t)};
}

CameraView Mix(const CameraView& a, const CameraView& b, float t) {
  return {Vector3::LerpUnclamped(a.position, b.position, t), Quaternion::Slerp(a.rotation, b.rotation, t),
          Mix(a.lens, b.lens, t)};
}

}  // namespace

CameraView CameraView::Of(const VirtualCamera& camera) {
  const Transform* t = camera.transform();
  return {t->position(), t->rotation(), camera.lens};
}

// Smoothstep of the elapsed share: with duration 2 and elapsed 0.5, t is 0.25 and the weight
// 0.15625. A duration of 0 or less counts as finished, which also avoids dividing by zero.
float CameraBlend::Weight() const {
  if (duration <= 0) return 1;
  const float t = Mathf::Clamp01(elapsed / duration);
  return t * t * (3 - 2 * t);
}

VirtualCamera* CameraBrain::SoloCamera() { return S().solo.get(); }
void CameraBrain::SetSoloCamera(VirtualCamera* camera) { S().solo = camera; }

VirtualCamera* CameraBrain::Choose() {
  if (auto* solo = S().solo.get(); TakesPart(solo)) return solo;
  VirtualCamera* best = nullptr;
  for (auto* camera : VirtualCamera::Enabled()) {
    if (!best || camera->priority > best->priority ||
        (camera->priority == best->priority && camera->enabledStamp() > best->enabledStamp()))
      best = camera;
  }
  return best;
}

void CameraBrain::ManualUpdate(float deltaTime) {
  VirtualCamera* chosen = Choose();
  // The second test catches active_ reading null although the last update had a camera: both
  // pointers are then null, yet the loss must still be recorded and the blend dropped.
  if (chosen != active_.get() || (!chosen && hadCamera_)) {
    VirtualCamera* previous = active_.get();
    const float blendTime = view_ && chosen ? defaultBlendTime_ : 0;
    if (chosen && blendTime > 0) {
      CameraBlend blend;
      blend.from = previous;
      blend.to = chosen;
      blend.duration = blendTime;
      blend.fromView = *view_;
      blend_ = blend;
    } else {
      blend_.reset();
    }
    if (chosen || hadCamera_) lastSwitch_ = CameraSwitch{previous, chosen, chosen ? blendTime : 0, Time::frameCount};
    active_ = chosen;
    hadCamera_ = chosen != nullptr;
  }
  // With no camera the transform, lens and view_ stay as last written, so a camera that appears
  // later can blend from that view.
  if (!chosen) return;

  CameraView view = CameraView::Of(*chosen);
  if (blend_) {
    // Time is added in the update that starts the blend too, so its first view is already
    // deltaTime along.
    blend_->elapsed += deltaTime;
    if (blend_->elapsed >= blend_->duration) {
      blend_.reset();
    } else {
      const CameraView from = TakesPart(blend_->from.get()) ? CameraView::Of(*blend_->from) : blend_->fromView;
      view = Mix(from, view, blend_->Weight());
    }
  }
  Apply(view);
}

void CameraBrain::Apply(const CameraView& view) {
  view_ = view;
  transform()->SetPositionAndRotation(view.position, view.rotation);
  if (auto* camera = GetComponent<Camera>()) {
    camera->set_fieldOfView(view.lens.fieldOfView);
    camera->set_nearClipPlane(view.lens.nearClipPlane);
    camera->set_farClipPlane(view.lens.farClipPlane);
  }
}

void CameraBrain::UpdateAll(float deltaTime) {
  auto brains = S().brains;  // a brain may be disabled by what it moves
  for (auto* brain : brains) {
    // Looks the copied pointer up in the current list before using it, since an earlier brain's
    // update may have removed it.
    if (std::find(S().brains.begin(), S().brains.end(), brain) == S().brains.end()) continue;
    try {
      brain->ManualUpdate(deltaTime);
    } catch (const std::exception& e) {
      Log::Exception(std::string("camera brain: ") + e.what());
    }
  }
}

void CameraBrain::OnEnable() { S().brains.push_back(this); }
void CameraBrain::OnDisable() { std::erase(S().brains, this); }

}  // namespace Engine
