#include "bindings/EngineTypes.h"
#include "render/CoinAnimation.h"

namespace {
using C = CoinAnimation;
using Component = std::shared_ptr<Engine::UI::UIComponent>;

C::CoinCallback ForCoin(const JS::Callback<void(int)>& f) {
  if (!f) return {};
  return [f](int i) { f(i); };
}
C::DoneCallback ForAll(const JS::Action& f) {
  if (!f) return {};
  return [f] { f(); };
}

struct CoinAnimation_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<C>()
        .Method("Play",
                [](C& c, JS::Callback<void(int)> single, JS::Action all, Engine::Vector3 target, std::string pkg,
                   std::string res, Component parent, float scale, JS::Callback<void(int)> start, float targetScale) {
                  c.Play(ForCoin(single), ForAll(all), target, pkg, res, parent, scale, ForCoin(start), targetScale);
                })
        .Method("PlayActivePointAnimation",
                [](C& c, JS::Callback<void(int)> single, JS::Action all, Engine::Vector3 target, std::string pkg,
                   std::string res, Component parent, float scale, JS::Callback<void(int)> start, float targetScale) {
                  c.PlayActivePointAnimation(ForCoin(single), ForAll(all), target, pkg, res, parent, scale,
                                             ForCoin(start), targetScale);
                })
        .Method("Notice", &C::Notice)
        .Method("Dispose", &C::Dispose)
        .Property("initCoinNum", &C::initCoinNum)
        .Property("duration", &C::duration)
        .Property("radius", &C::radius)
        .Property("toCircleTime", &C::toCircleTime)
        .Property("startingPoint", &C::startingPoint)
        .Property("flyTime", &C::flyTime)
        .Property("parabolaY", &C::parabolaY)
        .StaticProperty("Ins", [] { return C::Ins.get(); }, [](C* c) { C::Ins = c; })
        .Build();
  }
};
const JS::Registrar<C, Engine::Behaviour> kCoinAnimation("CoinAnimation", &CoinAnimation_Wrap::GetRegisterInfo);
}  // namespace
