#pragma once
// Small helpers the scripts call through their binding, and that host code uses for the same
// jobs: switches and platform flags, transforms and layers, ground-plane geometry, a downward
// ray cast, file bytes and vibration. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/RaycastHit.h"

namespace Engine {
class Camera;
class GameObject;
class Object;
class Transform;
}  // namespace Engine

class Tools {
 public:
  Tools() = delete;

  static constexpr bool IsEditor = false;
  static constexpr bool IsUseMouse = false;
  static constexpr bool IsAndroid = true;
  static constexpr bool IsIos = false;

  // Vibration allowed; Vibrate does nothing while this is off.
  static inline bool isVibrate = true;
  // Interface textures come with a separate alpha texture ("name!a").
  static inline bool hasAlpha = false;

  // Helpers given an absent object (other than AddChild and IsNull) throw the engine's
  // null-reference error.
  static void SetLayer(Engine::Transform* parent, int layer);
  static void AddChild(Engine::Transform* parent, Engine::Transform* transform);
  static void Reset(Engine::Transform* transform);
  static void RemoveAllChildren(Engine::Transform* transform);
  static void TransformIdentity(Engine::Transform* transform, Engine::Vector3 position, Engine::Quaternion rotation,
                                Engine::Vector3 scale);
  static void ResetTrail(Engine::GameObject* go, bool ret);
  static bool IsNull(const Engine::Object* object);

  static float Angle(Engine::Vector3 fromVector, Engine::Vector3 toVector);
  static float CompareAngle(float a, float b);
  static float DistanceOnPanel(Engine::Vector3 a, Engine::Vector3 b);
  static bool WithinSight(Engine::Vector3 forward, Engine::Vector3 position, float fieldOfViewAngle,
                          Engine::Vector3 targetPos);
  static bool IsNaN(Engine::Vector4 v);
  static bool IsNaN(Engine::Vector3 v);
  // The nearest hit on the "Plane" layer below the point; `layer` is accepted and not used.
  static Engine::RaycastHit GetHit(Engine::Vector3 p, int layer);
  static void GetGameViewSize(int& width, int& height);
  static void SetCameraFieldOfViewWithWidth(Engine::Camera* camera, float fieldOfView);
  static float GetEffectLength(Engine::GameObject* go);

  // The whole file, or no bytes when it is missing.
  static std::vector<std::uint8_t> GetArrayBuffer(const std::string& path);

  static void Vibrate(int level = 1);
};
