#pragma once
// Small helpers the scripts call through their binding, and that host code uses for the same
// jobs: switches and platform flags, transforms and layers, ground-plane geometry, a downward
// ray cast, file bytes and vibration. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "engine/task/Task.h"

namespace Engine {
class Animator;
class Camera;
class GameObject;
class Object;
class Texture;
class Transform;
class Tween;
}  // namespace Engine

namespace Engine::UI {
class UIPackage;
class UIPackageItem;
class UITexture;
}  // namespace Engine::UI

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

  // Interface packages whose description ("<name>_wux" text asset) and pictures (2D textures
  // under their file names, alpha textures under the file name + "!a") come from the asset
  // catalogue. A picture is loaded when the toolkit first needs it and unloaded 2000 ms after
  // its last user let go, unless it is in use again by then. Main thread; the catalogue loads
  // block it until they are done.
  static std::shared_ptr<Engine::UI::UIPackage> AddPackage(const std::string& name);
  // The texture loader AddPackage registers: from the catalogue.
  static void LoadWithLocara(const std::string& fileName, const std::string& extension, std::type_index type,
                             const std::shared_ptr<Engine::UI::UIPackageItem>& item);
  // The same from the files "wux/<fileName>.png" (and "wux/<fileName>!a.png") found through
  // the search folders.
  static void LoadInWindow(const std::string& fileName, const std::string& extension, std::type_index type,
                           const std::shared_ptr<Engine::UI::UIPackageItem>& item);
  // Gives a catalogue picture back to the catalogue.
  static void CustomDestroyMethod(const std::shared_ptr<Engine::Texture>& texture);
  // Unloads the item's picture 2000 ms later when nothing uses it by then.
  static void onReleaseResource(const std::shared_ptr<Engine::UI::UIPackageItem>& item);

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

  // Animators, authored tweens and waits for the scripts. The animator helpers do nothing
  // and return 0 for an absent object or one without an animator; the lengths they return are
  // read right after the request, so they are the length of the state that was playing.
  static float AnimationSetTrigger(Engine::GameObject* go, const std::string& arg);
  static float AnimationSetBool(Engine::GameObject* go, const std::string& arg, bool ret);
  static float AnimationSetInt(Engine::GameObject* go, const std::string& arg, int ret);
  static float PlayAnimation(Engine::GameObject* go, const std::string& aniName);
  // Plays the state on the boot component's routine and calls onFinish one frame plus the
  // state's length later; without an animator calls onFinish at once.
  static void PlayAnimatorWithCallBack(Engine::GameObject* go, const std::string& aniName,
                                       std::function<void()> onFinish);
  static Engine::Routine PlayWithAnimator(Engine::Animator* animator, std::string aniName,
                                          std::function<void()> onFinish);
  static void PlayGpuAniState(Engine::GameObject* go, const std::string& aniName);
  static void KillTween(const std::shared_ptr<Engine::Tween>& tween);
  // Restarts the object's authored tweens of that id and returns the first one's duration;
  // the callback comes at that tween's next completion, or at once when nothing restarted.
  static float PlayTween(Engine::GameObject* go, const std::string& aniName, std::function<void()> callback = {});
  static Engine::Task<void> Wait(int milliseconds);
  static Engine::Task<void> WaitUntil(std::function<bool()> cb);
  static Engine::Task<void> WaitForEndOfFrame();
};
