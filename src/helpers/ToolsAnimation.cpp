// The animator, authored-tween and wait helpers of Tools.
#include <memory>

#include "battle/MaterialPropertyBlockController.h"
#include "core/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/js/ScriptException.h"
#include "engine/scene/GameObject.h"
#include "engine/task/TaskWaits.h"
#include "engine/tween/AuthoredTween.h"
#include "engine/tween/Tweens.h"
#include "helpers/Tools.h"

namespace {

Engine::Animator* AnimatorOf(Engine::GameObject* go) {
  return Tools::IsNull(go) ? nullptr : go->GetComponent<Engine::Animator>();
}

// Runs the request on the object's animator and reports the length of layer 0's current
// state right after it; 0 without an animator.
template <class Request>
float Requested(Engine::GameObject* go, Request request) {
  auto* animator = AnimatorOf(go);
  if (!animator) return 0;
  request(*animator);
  return animator->GetCurrentAnimatorStateInfo(0).length;
}

}  // namespace

float Tools::AnimationSetTrigger(Engine::GameObject* go, const std::string& arg) {
  return Requested(go, [&](Engine::Animator& a) { a.SetTrigger(arg); });
}

float Tools::AnimationSetBool(Engine::GameObject* go, const std::string& arg, bool ret) {
  return Requested(go, [&](Engine::Animator& a) { a.SetBool(arg, ret); });
}

float Tools::AnimationSetInt(Engine::GameObject* go, const std::string& arg, int ret) {
  return Requested(go, [&](Engine::Animator& a) { a.SetInteger(arg, ret); });
}

float Tools::PlayAnimation(Engine::GameObject* go, const std::string& aniName) {
  return Requested(go, [&](Engine::Animator& a) { a.Play(aniName, 0, 0); });
}

void Tools::PlayAnimatorWithCallBack(Engine::GameObject* go, const std::string& aniName,
                                     std::function<void()> onFinish) {
  auto* animator = AnimatorOf(go);
  if (!animator) {
    if (onFinish) onFinish();
    return;
  }
  GameManager* boot = GameManager::Ins.get();
  if (!boot) throw JS::NullReferenceException();
  boot->StartRoutine(PlayWithAnimator(animator, aniName, std::move(onFinish)));
}

Engine::Routine Tools::PlayWithAnimator(Engine::Animator* animator, std::string aniName,
                                        std::function<void()> onFinish) {
  Engine::Ref<Engine::Animator> live(animator);
  animator->Play(aniName, 0, 0);
  co_await Engine::NextFrame{};
  if (live) co_await Engine::WaitForSeconds{live->GetCurrentAnimatorStateInfo(0).length};
  if (onFinish) onFinish();
}

void Tools::PlayGpuAniState(Engine::GameObject* go, const std::string& aniName) {
  if (IsNull(go)) return;
  if (auto* player = go->GetComponent<MaterialPropertyBlockController>()) player->PlayState(aniName);
}

void Tools::KillTween(const std::shared_ptr<Engine::Tween>& tween) {
  if (tween) tween->Kill(false);
}

float Tools::PlayTween(Engine::GameObject* go, const std::string& aniName, std::function<void()> callback) {
  auto components = IsNull(go) ? std::vector<Engine::AuthoredTween*>{} : go->GetComponents<Engine::AuthoredTween>();
  for (auto* component : components) {
    if (component->id != aniName) continue;
    const int restarted = Engine::Tweens::Restart(go, Engine::Tween::Id{aniName});
    const auto& tween = component->tween();
    if (callback) {
      if (restarted > 0 && tween && tween->IsActive()) {
        // The hook holds the tween weakly: the tween owns the hook.
        auto token = std::make_shared<int>(0);
        std::weak_ptr<Engine::Tween> weak = tween;
        *token = tween->AddCompletion([callback, token, weak] {
          if (auto t = weak.lock()) t->RemoveCompletion(*token);
          callback();
        });
      } else {
        // Nothing will complete, so the caller is not left waiting.
        callback();
      }
    }
    return component->duration;
  }
  // No tween of that id (or none at all) restarted: the callback comes at once.
  if (callback) callback();
  return 0;
}

Engine::Task<void> Tools::Wait(int milliseconds) {
  // Inside the coroutine, so that a negative duration fails the task instead of the call.
  auto delay = Engine::Tasks::Delay(milliseconds);
  co_await delay;
}

Engine::Task<void> Tools::WaitUntil(std::function<bool()> cb) { return Engine::Tasks::WaitUntil(std::move(cb)); }

Engine::Task<void> Tools::WaitForEndOfFrame() { return Engine::Tasks::WaitForEndOfFrame(); }
