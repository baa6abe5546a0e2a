#pragma once
// A view into the scene. Headless nothing is drawn; the camera keeps what was set on it and
// does the conversions between world, viewport and screen space for real.
//
// Camera space: the camera's world pose without scale, +Z forward, +Y up. Screen points are
// pixels from the lower left corner of the screen (Screen::width() × height()) with z the
// distance in front of the camera along its forward axis; viewport points are the same in
// 0 to 1.
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class RenderTexture;

// What a camera fills its target with before it draws.
enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera final : public Cloneable<Camera, Behaviour> {
 public:
  // The first enabled camera, active in the hierarchy, whose object is tagged "MainCamera";
  // nullptr when there is none.
  static Camera* main();
  // The cameras enabled and active in the hierarchy of the loaded scenes, in the order
  // Object::FindObjectsOfType visits them.
  static std::vector<Camera*> enabledCameras();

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

  // Where the camera draws: a render texture, or the screen when none.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void set_targetTexture(std::shared_ptr<RenderTexture> texture);
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void set_clearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void set_backgroundColor(Color color) { backgroundColor_ = color; }
  bool allowMSAA() const { return allowMSAA_; }
  void set_allowMSAA(bool value) { allowMSAA_ = value; }
  bool allowHDR() const { return allowHDR_; }
  void set_allowHDR(bool value) { allowHDR_ = value; }

  // From world space into camera space (see above): the inverse of the camera's world pose,
  // unless a matrix was set; a set matrix stays until ResetWorldToCameraMatrix, whatever the
  // camera's object does.
  Matrix4x4 worldToCameraMatrix() const;
  void set_worldToCameraMatrix(const Matrix4x4& matrix);
  void ResetWorldToCameraMatrix() { customWorldToCamera_ = false; }
  bool hasCustomWorldToCameraMatrix() const { return customWorldToCamera_; }

  // Renders once, now, through the render pipeline, whether the camera is enabled or not.
  void Render();
  // How often the camera was rendered (by the pipeline's frame or by Render).
  int renderCount() const { return renderCount_; }
  // The render pipeline installs how one camera is rendered; the pipeline's frame counts its
  // cameras here too.
  using RenderHandler = std::function<void(Camera&)>;
  static void SetRenderHandler(RenderHandler handler);
  void CountRender() { ++renderCount_; }

  // The size of the target texture, or of the screen.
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

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Half the view's width and height at distance 1 (perspective) or in world units (orthographic).
  Vector2 HalfExtent() const;

  std::shared_ptr<RenderTexture> targetTexture_;
  Matrix4x4 worldToCamera_;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  int renderCount_ = 0;
  bool customWorldToCamera_ = false;
  bool allowMSAA_ = true;
  bool allowHDR_ = true;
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
