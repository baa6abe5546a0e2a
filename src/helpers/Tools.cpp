#include "helpers/Tools.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleHooks.h"
#include "core/DevicePerformanceUtil.h"
#include "engine/app/Handheld.h"
#include "engine/app/Screen.h"
#include "engine/js/ScriptException.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "foundation/FileUtils.h"
#include "skill/SkillEffectPlayer.h"
#include "skill/TransformUtility.h"
#include "platform/SdkMgr.h"

namespace {

template <class T>
T& Require(T* object) {
  if (Tools::IsNull(object)) throw JS::NullReferenceException();
  return *object;
}

Engine::Vector3 Flat(Engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

// The scripted multi-hit effects and the map's drag input vibrate through the helpers.
const bool kVibrationInstalled = [] {
  Vorn::Skill::SkillEffectPlayer::vibrate = [](int level) { Tools::Vibrate(level); };
  BattleHooks::vibrate = [](int level) { Tools::Vibrate(level); };
  BattleHooks::useMouse = Tools::IsUseMouse;
  return true;
}();

}  // namespace

void Tools::SetLayer(Engine::Transform* parent, int layer) {
  auto& t = Require(parent);
  auto* go = t.gameObject();
  if (go->layer() == layer) return;
  go->set_layer(layer);
  for (int i = 0; i < t.childCount(); ++i) SetLayer(t.GetChild(i), layer);
}

void Tools::AddChild(Engine::Transform* parent, Engine::Transform* transform) {
  if (IsNull(transform)) return;
  const bool parentLive = !IsNull(parent);
  transform->SetParent(parentLive ? parent : nullptr);
  if (parentLive) Reset(transform);
}

void Tools::Reset(Engine::Transform* transform) {
  auto& t = Require(transform);
  t.set_localPosition(Engine::Vector3::zero);
  t.set_localEulerAngles(Engine::Vector3::zero);
  t.set_localScale(Engine::Vector3::one);
}

void Tools::RemoveAllChildren(Engine::Transform* transform) {
  auto& t = Require(transform);
  for (int i = t.childCount() - 1; i >= 0; --i) Engine::Object::Destroy(t.GetChild(i)->gameObject());
}

void Tools::TransformIdentity(Engine::Transform* transform, Engine::Vector3 position, Engine::Quaternion rotation,
                              Engine::Vector3 scale) {
  auto& t = Require(transform);
  t.set_position(position);
  t.set_localScale(scale);
  t.set_rotation(rotation);
}

void Tools::ResetTrail(Engine::GameObject* go, bool ret) {
  auto& object = Require(go);
  if (ret && DevicePerformanceUtil::curLevel == DevicePerformanceLevel::Low) return;
  for (auto* trail : object.GetComponentsInChildren<Engine::TrailRenderer>(true)) {
    trail->set_enabled(ret);
    trail->Clear();
  }
}

bool Tools::IsNull(const Engine::Object* object) { return object == nullptr || !object->handle().alive(); }

float Tools::Angle(Engine::Vector3 fromVector, Engine::Vector3 toVector) {
  const float sign = Engine::Vector3::Cross(fromVector, toVector).y >= 0.0f ? 1.0f : -1.0f;
  return Engine::Vector3::Angle(fromVector, toVector) * sign;
}

float Tools::CompareAngle(float a, float b) {
  return std::fabs(std::fmod(a + 360.0f, 360.0f) - std::fmod(b + 360.0f, 360.0f));
}

float Tools::DistanceOnPanel(Engine::Vector3 a, Engine::Vector3 b) {
  return Engine::Vector3::Distance(Flat(a), Flat(b));
}

bool Tools::WithinSight(Engine::Vector3 forward, Engine::Vector3 position, float fieldOfViewAngle,
                        Engine::Vector3 targetPos) {
  const Engine::Vector3 toTarget{targetPos.x - position.x, 0.0f, targetPos.z - position.z};
  return Engine::Vector3::Angle(toTarget, Flat(forward)) < fieldOfViewAngle * 0.5f;
}

bool Tools::IsNaN(Engine::Vector4 v) {
  return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z) || std::isnan(v.w);
}

bool Tools::IsNaN(Engine::Vector3 v) { return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z); }

Engine::RaycastHit Tools::GetHit(Engine::Vector3 p, int) {
  // Without a "Plane" layer in the table the cast sees no layer at all, rather than the
  // layer a shift by -1 would happen to select.
  const int plane = Engine::LayerMask::NameToLayer("Plane");
  const int mask = plane < 0 ? 0 : 1 << plane;
  Engine::RaycastHit hit;
  Engine::Physics::Raycast({p.x, p.y + 5.0f, p.z}, {0.0f, -1.0f, 0.0f}, hit, 100.0f, mask);
  return hit;
}

void Tools::GetGameViewSize(int& width, int& height) {
  width = Engine::Screen::width();
  height = Engine::Screen::height();
}

void Tools::SetCameraFieldOfViewWithWidth(Engine::Camera* camera, float fieldOfView) {
  auto& cam = Require(camera);
  const float portrait = 9.0f / 16.0f;
  const float aspect = static_cast<float>(Engine::Screen::width()) / static_cast<float>(Engine::Screen::height());
  cam.set_fieldOfView(aspect == portrait ? fieldOfView : portrait / aspect * fieldOfView);
}

float Tools::GetEffectLength(Engine::GameObject* go) {
  return std::max(TransformUtility::GetEffectLength(&Require(go)), 0.1f);
}

std::vector<std::uint8_t> Tools::GetArrayBuffer(const std::string& path) {
  auto bytes = FileUtils::Ins().getBytes(path);
  if (!bytes) return {};
  return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

void Tools::Vibrate(int level) {
  if (!isVibrate) return;
  if (level > 1)
    Engine::Handheld::Vibrate();
  else
    SdkMgr::Vibrate();
}
