#pragma once
// A reward being collected: coin icons (interface objects of a package item) pop out of the
// starting point one after another, each bursting outward in a random direction, and fly to
// the target, straight (Play) or along an arc (PlayActivePointAnimation), growing or shrinking
// to the target scale. Flights are prepared paused; Notice releases every prepared one. The
// scripts reach the one instance through `Ins`.
//
// Timing: coin i bursts duration × i seconds after the call (a routine on this component, so
// deactivating it leaves the rest hidden); its flight starts duration × i seconds after the
// Notice that releases it. Every tween carries the component's instance id as its id.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UIComponent.h"

class CoinAnimation : public Engine::Cloneable<CoinAnimation, Engine::Behaviour> {
 public:
  using CoinCallback = std::function<void(int)>;
  using DoneCallback = std::function<void()>;

  CoinAnimation() = default;
  CoinAnimation(const CoinAnimation& other);

  unsigned int initCoinNum = 1;
  float duration = 0.2f;
  float radius = 2;
  float toCircleTime = 0.5f;
  Engine::Vector3 startingPoint;
  float flyTime = 1;
  float parabolaY = 2;
  // The last one created.
  static inline Engine::Ref<CoinAnimation> Ins;
  std::vector<std::shared_ptr<Engine::Tween>> tweens;

  // Burst, then a straight flight. Throws std::invalid_argument when the package has no
  // such item.
  void Play(CoinCallback onSingleComplete, DoneCallback onAllComplete, Engine::Vector3 target, const std::string& pkgName,
            const std::string& resName, std::shared_ptr<Engine::UI::UIComponent> parentUI, float scale,
            CoinCallback onSingleStart, float targetScale);
  // Burst, then a flight along an arc parabolaY high.
  void PlayActivePointAnimation(CoinCallback onSingleComplete, DoneCallback onAllComplete, Engine::Vector3 target,
                                const std::string& pkgName, const std::string& resName,
                                std::shared_ptr<Engine::UI::UIComponent> parentUI, float scale,
                                CoinCallback onSingleStart, float targetScale);
  // Releases every prepared flight; later ones wait for the next call.
  void Notice();
  void Dispose() {}

  // The point of an arc flight from `start` to `target` after `travelled` of its length:
  // parabolaY high in the middle, on the side the bulge sign chooses.
  static Engine::Vector3 ArcPoint(Engine::Vector3 start, Engine::Vector3 target, float travelled, float height, bool bulge);

 protected:
  void Awake() override;

 private:
  struct Coin;
  struct Call;
  void Launch(const std::shared_ptr<Call>& call, const std::string& pkgName, const std::string& resName,
              const std::shared_ptr<Engine::UI::UIComponent>& parentUI, float scale);
  Engine::Routine Burst(std::shared_ptr<Call> call, std::shared_ptr<Coin> coin);
  void PrepareFlight(const std::shared_ptr<Call>& call, const std::shared_ptr<Coin>& coin);
  void Arrive(const Call& call, Coin& coin);
  int TweenId() const { return GetInstanceID(); }
};
