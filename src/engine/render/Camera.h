#pragma once
// A view into the scene. Headless nothing is drawn; the camera keeps what was set on it and
// does the conversions between world, viewport and screen space for real.
//
// Camera space: the camera's world pose without scale, +Z forward, +Y up. Screen points are
// pixels from the lower left corner of the screen (Screen::width() × height()) with z the
// distance in front of the camera along its forward axis; viewport points are the same in
// 0 to 1.
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Camera final : public Cloneable<Camera, Behaviour> {
 public:
  // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera";
  // nullptr when there is none.
  static Camera* main();

  // Vertical field of view in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void set_fieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return nearClipPlane_; }
  void set_nearClipPlane(float value) { nearClipPlane_ = value; }
  float farClipPlane() const { return farClipPlane_; }
  void set_farClipPlane(float value) { farClipPlane_ = value; }
  bool orthographic() const { return orthographic_; }
  void set_orthographic(bool value) { orthographic_ = value; }
  // Half the vertical size of the view in orthographic mode.
  float orthographicSize() const { return orthographicSize_; }
  void set_orthographicSize(float value) { orthographicSize_ = value; }
  // Layers the camera renders (bit n = layer n); all by default.
  int cullingMask() const { return cullingMask_; }
  void set_cullingMask(int mask) { cullingMask_ = mask; }
  float depth() const { return depth_; }
  void set_depth(float value) { depth_ = value; }

  int pixelWidth() const;
  int pixelHeight() const;
  // Width over height: the screen's unless set (ResetAspect goes back to the screen's).
  float aspect() const;
  void set_aspect(float value) { aspect_ = value; }
  void ResetAspect() { aspect_ = 0; }

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point, in world space.
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3(screen.x, screen.y, 0)); }

 private:
  // Half the view's width and height at distance 1 (perspective) or in world units (orthographic).
  Vector2 HalfExtent() const;

  float fieldOfView_ = 60.0f;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000.0f;
  float orthographicSize_ = 5.0f;
  float aspect_ = 0;  // 0: the screen's
  float depth_ = 0;
  int cullingMask_ = -1;
  bool orthographic_ = false;
};

}  // namespace Engine
