/*
 * Registers the camera's loadable fields, tracks the enabled cameras and converts points between
 * world, viewport and screen space. Enabling and disabling add to and remove from one shared list,
 * which is sorted into scene order whenever it is read. The conversions build on the object's pose
 * and the view's half extent, with viewport space as the step between world and screen. Rendering
 * goes through a handler installed from outside.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneOrder.h"

namespace Engine {

namespace {
const bool registered = [] {
  ComponentRegistry::Register<Camera>("Camera")
      .Field("fieldOfView", [](Camera& c, const nlohmann::json& v) { c.set_fieldOfView(v.get<float>()); })
      .Field("nearClipPlane", [](Camera& c, const nlohmann::json& v) { c.set_nearClipPlane(v.get<float>()); })
      .Field("farClipPlane", [](Camera& c, const nlohmann::json& v) { c.set_farClipPlane(v.get<float>()); })
      .Field("orthographic", [](Camera& c, const nlohmann::json& v) { c.set_orthographic(v.get<bool>()); })
      .Field("orthographicSize", [](Camera& c, const nlohmann::json& v) { c.set_orthographicSize(v.get<float>()); })
      .Field("cullingMask", [](Camera& c, const nlohmann::json& v) { c.set_cullingMask(v.get<int>()); })
      .Field("depth", [](Camera& c, const nlohmann::json& v) { c.set_depth(v.get<float>()); })
      .Field("clearFlags", [](Camera& c, const nlohmann::json& v) { c.set_clearFlags(static_cast<CameraClearFlags>(v.get<int>())); })
      .Field("backgroundColor", [](Camera& c, const nlohmann::json& v) { c.set_backgroundColor(v.get<Color>()); })
      .Field("allowMSAA", [](Camera& c, const nlohmann::json& v) { c.set_allowMSAA(v.get<bool>()); })
      .Field("allowHDR", [](Camera& c, const nlohmann::json& v) { c.set_allowHDR(v.get<bool>()); });
  return true;
}();

// The cameras between their enable and disable steps, in no particular order.
std::vector<Camera*>& Enabled() {
  // Allocated and never freed, so cameras disabled during static destruction still find a valid
  // list.
  static std::vector<Camera*>& cameras = *new std::vector<Camera*>;
  return cameras;
}

Camera::RenderHandler& Handler() {
  static Camera::RenderHandler& handler = *new Camera::RenderHandler;
  return handler;
}
}  // namespace

void Camera::SetRenderHandler(RenderHandler handler) { Handler() = std::move(handler); }

void Camera::Render() {
  // With a handler installed, counting the render is left to it; the camera counts for itself just
  // when there is none.
  if (Handler()) Handler()(*this);
  else CountRender();
}

void Camera::set_targetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (customWorldToCamera_) return worldToCamera_;
  // Unit scale keeps the scale of the object and its parents out of the view matrix.
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one).inverse();
}

void Camera::set_worldToCameraMatrix(const Matrix4x4& matrix) {
  worldToCamera_ = matrix;
  customWorldToCamera_ = true;
}

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() { std::erase(Enabled(), this); }

std::vector<Camera*> Camera::enabledCameras() { return InSceneOrder(Enabled()); }

Camera* Camera::main() {
  for (Camera* c : enabledCameras())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

int Camera::pixelWidth() const { return targetTexture_ ? targetTexture_->width() : Screen::width(); }
int Camera::pixelHeight() const { return targetTexture_ ? targetTexture_->height() : Screen::height(); }

float Camera::aspect() const {
  // Zero or less means not set. The ratio then follows the target's current size, or is 1 when the
  // height is 0.
  if (aspect_ > 0) return aspect_;
  int h = pixelHeight();
  return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::HalfExtent() const {
  // At 60 degrees the perspective half height is tan(30°), about 0.577 per unit of distance; the
  // orthographic one does not depend on distance.
  float halfHeight = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  return {halfHeight * aspect(), halfHeight};
}

// Works from the object's pose, not from a matrix set on the camera. With a 90 degree view and
// aspect 1, a point at camera-space (2, 0, 4) gives x = 0.5 + 2 / 4 * 0.5 = 0.75, y = 0.5 and z =
// 4. In perspective a point behind the camera comes out mirrored, and its negative z is what tells
// it apart.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  Vector2 half = HalfExtent();
  float scale = orthographic_ ? 1.0f : local.z;
  if (scale == 0) scale = 1e-7f;  // on the camera's plane: far off to the side
  return {0.5f + local.x / (scale * half.x) * 0.5f, 0.5f + local.y / (scale * half.y) * 0.5f, local.z};
}

// Inverse of WorldToViewportPoint: in the same view, (0.75, 0.5, 4) gives x = 0.25 * 2 * 1 * 4 = 2
// again. In perspective z must hold the distance, since at z = 0 every point falls on the camera's
// position.
Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector2 half = HalfExtent();
  float scale = orthographic_ ? 1.0f : viewport.z;
  Vector3 local((viewport.x - 0.5f) * 2 * half.x * scale, (viewport.y - 0.5f) * 2 * half.y * scale, viewport.z);
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
  // A target without width or height gives 0 on that axis instead of dividing by zero.
  return {w > 0 ? screen.x / w : 0, h > 0 ? screen.y / h : 0, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  // The caller's z is ignored and the near plane's distance takes its place, so screen points with
  // z = 0 work.
  Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane_));
  // Orthographic rays are parallel. Perspective rays lead away from the camera's position, which
  // needs a near plane other than 0, or the direction would be zero.
  Vector3 direction = orthographic_ ? transform()->rotation() * Vector3::forward : onNear - transform()->position();
  return Ray(onNear, direction);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace Engine
