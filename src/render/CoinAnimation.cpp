/*
 * Runs each coin through three stages: Launch creates it hidden and starts its Burst routine, the
 * end of the burst calls PrepareFlight, and the end of the flight calls Arrive. Flights wait,
 * paused, in the shared tween list until Notice plays them, so without a Notice coins stay where
 * their burst ended. The two public play methods differ only in the arc flag they store in the
 * call. Callbacks that outlive a frame hold the component and the coin's object through references
 * that are checked before use.
 */
#include "render/CoinAnimation.h"

#include <cmath>
#include <stdexcept>

#include "engine/physics/LayerMask.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/DisplayObject.h"
#include "engine/ui/UIPackage.h"

namespace {
const bool registered = [] {
  Engine::ComponentRegistry::Register<CoinAnimation>("CoinAnimation")
      .Field("initCoinNum", &CoinAnimation::initCoinNum)
      .Field("duration", &CoinAnimation::duration)
      .Field("radius", &CoinAnimation::radius)
      .Field("toCircleTime", &CoinAnimation::toCircleTime)
      .Field("startingPoint", &CoinAnimation::startingPoint)
      .Field("flyTime", &CoinAnimation::flyTime)
      .Field("parabolaY", &CoinAnimation::parabolaY);
  return true;
}();

// Closer than this a coin is on its target: an arc of no length has no shape.
constexpr float kOnTarget = 1e-4f;
}  // namespace

// What the coins of one play call share. The count is fixed when the call is made, whereas
// duration, radius, flyTime and parabolaY are read from the component as each step runs, so
// changing those affects coins already on their way.
struct CoinAnimation::Call {
  CoinCallback onSingleComplete;
  DoneCallback onAllComplete;
  CoinCallback onSingleStart;
  Engine::Vector3 target;
  float targetScale = 1;
  bool arc = false;
  int count = 0;
};

// One coin's state, kept alive by its routine and tween callbacks. The object reference is looked
// up again at each stage, because the object may be destroyed during the waits between them.
struct CoinAnimation::Coin {
  int index = 0;
  std::shared_ptr<Engine::UI::UIObject> ui;
  Engine::Ref<Engine::GameObject> go;
  Engine::Vector3 direction;
  bool bulge = false;
};

// Copies the settings but leaves the tween list empty: prepared flights stay with the original,
// and a Notice on the copy does not release them.
CoinAnimation::CoinAnimation(const CoinAnimation& other)
    : Cloneable(other),
      initCoinNum(other.initCoinNum),
      duration(other.duration),
      radius(other.radius),
      toCircleTime(other.toCircleTime),
      startingPoint(other.startingPoint),
      flyTime(other.flyTime),
      parabolaY(other.parabolaY) {}

void CoinAnimation::Awake() { Ins = this; }

void CoinAnimation::Play(CoinCallback onSingleComplete, DoneCallback onAllComplete, Engine::Vector3 target,
                         const std::string& pkgName, const std::string& resName,
                         std::shared_ptr<Engine::UI::UIComponent> parentUI, float scale, CoinCallback onSingleStart,
                         float targetScale) {
  auto call = std::make_shared<Call>(Call{std::move(onSingleComplete), std::move(onAllComplete), std::move(onSingleStart),
                                          target, targetScale, false, static_cast<int>(initCoinNum)});
  Launch(call, pkgName, resName, parentUI, scale);
}

void CoinAnimation::PlayActivePointAnimation(CoinCallback onSingleComplete, DoneCallback onAllComplete,
                                             Engine::Vector3 target, const std::string& pkgName,
                                             const std::string& resName,
                                             std::shared_ptr<Engine::UI::UIComponent> parentUI, float scale,
                                             CoinCallback onSingleStart, float targetScale) {
  auto call = std::make_shared<Call>(Call{std::move(onSingleComplete), std::move(onAllComplete), std::move(onSingleStart),
                                          target, targetScale, true, static_cast<int>(initCoinNum)});
  Launch(call, pkgName, resName, parentUI, scale);
}

void CoinAnimation::Launch(const std::shared_ptr<Call>& call, const std::string& pkgName, const std::string& resName,
                           const std::shared_ptr<Engine::UI::UIComponent>& parentUI, float scale) {
  const Engine::Camera* camera = Engine::Camera::main();
  const Engine::Vector3 right = camera ? camera->transform()->right() : Engine::Vector3::right;
  const Engine::Vector3 forward = camera ? camera->transform()->forward() : Engine::Vector3::forward;
  // With a count of zero nothing is created and no callback is called, onAllComplete included.
  for (int i = 0; i < call->count; ++i) {
    auto coin = std::make_shared<Coin>();
    coin->index = i;
    coin->ui = Engine::UI::UIPackage::CreateObject(pkgName, resName);
    if (!coin->ui) throw std::invalid_argument("CoinAnimation: no interface item " + pkgName + "/" + resName);
    coin->ui->SetScale(scale, scale);
    if (parentUI) parentUI->AddChild(coin->ui);
    Engine::GameObject* go = coin->ui->displayObject()->gameObject();
    coin->go = go;
    // The mask keeps the layer number within 0 to 31; a result of -1, for example, would become
    // 31.
    if (!call->arc) go->set_layer(Engine::LayerMask::NameToLayer("UI") & 31);
    go->transform()->set_position(startingPoint);
    go->SetActive(false);
    // Turning the camera's right vector about its forward axis keeps the burst in the plane facing
    // the camera, whatever the random angle.
    coin->direction = Engine::Quaternion::AngleAxis(Engine::Random::value() * 360.0f, forward) * right;
    // Chooses the side of the arc from the burst direction, so the coin curves towards the side it
    // burst to. With the target along +x and a burst along +y the signed angle is -90, so bulge is
    // true and ArcPoint keeps its height positive.
    if (call->arc)
      coin->bulge = Engine::Vector3::SignedAngle(call->target - go->transform()->position(), coin->direction,
                                                 -Engine::Vector3::forward) < 0;
    StartRoutine(Burst(call, coin));
  }
}

Engine::Routine CoinAnimation::Burst(std::shared_ptr<Call> call, std::shared_ptr<Coin> coin) {
  co_await Engine::WaitForSeconds{duration * static_cast<float>(coin->index)};
  // Called before the object check, so a start is reported even for a coin whose object is already
  // gone. The object is looked up only afterwards, since the wait or this callback may have
  // destroyed it.
  if (call->onSingleStart) call->onSingleStart(coin->index);
  Engine::GameObject* go = coin->go.get();
  if (!go) co_return;
  go->SetActive(true);
  Engine::Transform* t = go->transform();
  auto burst = Engine::Tweens::Move(t, t->position() + coin->direction * radius, toCircleTime);
  burst->SetId(TweenId());
  Engine::Ref<CoinAnimation> self(this);
  burst->OnComplete([self, call, coin] {
    if (auto* owner = self.get()) owner->PrepareFlight(call, coin);
  });
}

// Builds the point in a flat frame where the path runs along x, then turns that frame onto the
// real direction. The parabola is zero at both ends and peaks at half the distance. For distance 4
// and height 2, h is 2 and p is 1, so travelled 1 gives y = 1.5 and travelled 2 gives y = 2. The
// points must not coincide: h and p would be zero and the division undefined.
Engine::Vector3 CoinAnimation::ArcPoint(Engine::Vector3 start, Engine::Vector3 target, float travelled, float height,
                                        bool bulge) {
  const float h = Engine::Vector3::Distance(start, target) / 2;
  const float p = h * h / (2 * height);
  const float q = -height;
  float y = (travelled - h) * (travelled - h) / (-2 * p) - q;
  if (!bulge) y = -y;
  // The angle from +x to the path, measured about the forward axis. The rotation about that axis
  // leaves z alone, so the whole arc stays at the start's depth.
  const float angle = Engine::Vector3::SignedAngle(target - start, Engine::Vector3::right, -Engine::Vector3::forward);
  return start + Engine::Quaternion::AngleAxis(angle, Engine::Vector3::forward) * Engine::Vector3(travelled, y, 0);
}

void CoinAnimation::PrepareFlight(const std::shared_ptr<Call>& call, const std::shared_ptr<Coin>& coin) {
  Engine::GameObject* go = coin->go.get();
  if (!go) return;
  Engine::Transform* t = go->transform();
  // The stagger is applied a second time, counted from the release: with duration 0.2, coin 3
  // leaves 0.6 seconds after Notice.
  const float delay = duration * static_cast<float>(coin->index);
  Engine::Ref<CoinAnimation> self(this);
  auto arrive = [self, call, coin] {
    if (auto* owner = self.get()) owner->Arrive(*call, *coin);
  };
  std::shared_ptr<Engine::Tween> flight;
  if (!call->arc) {
    // Keeps the coin's own z, so a straight flight moves only in x and y.
    const Engine::Vector3 end(call->target.x, call->target.y, t->position().z);
    flight = Engine::Tweens::Move(t, end, flyTime);
  } else {
    const Engine::Vector3 start = t->position();
    const Engine::Vector3 target = call->target;
    const float distance = Engine::Vector3::Distance(start, target);
    if (distance < kOnTarget) {
      // Already there: an arc of no length has no shape, so the coin lands at once.
      t->set_position(target);
      // This coin never enters the tween list, so its arrival is reported without waiting for
      // Notice.
      Arrive(*call, *coin);
      return;
    }
    // The tween animates only this length, from 0 to the full distance; the getter and setter
    // share it, and each new value is turned into a position. The easing therefore governs
    // progress along the straight line between the ends.
    auto travelled = std::make_shared<float>(0);
    const float height = parabolaY;
    const bool bulge = coin->bulge;
    Engine::Ref<Engine::Transform> moved(t);
    flight = Engine::Tweens::To([travelled] { return *travelled; },
                                [travelled, moved, start, target, height, bulge](float length) {
                                  *travelled = length;
                                  if (auto* tr = moved.get()) tr->set_position(ArcPoint(start, target, length, height, bulge));
                                },
                                distance, flyTime);
  }
  flight->SetEase(Engine::Ease::InCubic).SetId(TweenId()).OnComplete(arrive);
  auto grow = Engine::Tweens::Scale(t, call->targetScale, flyTime);
  grow->SetEase(Engine::Ease::Linear).SetId(TweenId());
  for (auto& tween : {flight, grow}) {
    tween->SetDelay(delay);
    tween->Pause();
    tweens.push_back(tween);
  }
}

void CoinAnimation::Arrive(const Call& call, Coin& coin) {
  // The growth tween lasts as long as the flight and may still be active on this transform, so it
  // is killed before the coin is disposed of.
  if (auto* go = coin.go.get()) Engine::Tweens::KillTarget(go->transform(), false);
  if (coin.ui) {
    coin.ui->visible = false;
    coin.ui->Dispose();
  }
  if (call.onSingleComplete) call.onSingleComplete(coin.index);
  // Completion hangs on the last index, not on a tally of arrivals: with 5 coins, coin 4 reports
  // it. The stagger makes that coin the last to leave when all are released together.
  if (call.onAllComplete && coin.index >= call.count - 1) call.onAllComplete();
}

void CoinAnimation::Notice() {
  // The list is emptied before anything plays, so a flight prepared in the meantime goes into the
  // new list and waits for the next Notice, and the loop never walks a list that is changing.
  auto released = std::move(tweens);
  tweens = {};
  for (auto& tween : released) tween->Play();
}
