#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "render/DrawCard.h"

namespace {
using D = DrawCard;
using Transforms = std::vector<Engine::Ref<Engine::Transform>>;
using Objects = std::vector<Engine::Ref<Engine::GameObject>>;

struct DrawCard_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<D>()
        .Constructor(JS::New<D>())
        .Method("DrawWithColor", [](D& d, std::vector<int> colours) { d.DrawWithColor(colours); },
                [](D& d, std::vector<int> colours, int type) { d.DrawWithColor(colours, type); },
                [](D& d, std::vector<int> colours, int type, int num) { d.DrawWithColor(colours, type, num); })
        .Method("StopSound", &D::StopSound)
        // Every number fits the time form first: the slot-count form is not reachable.
        .Method("Skip", [](D& d, float time) { d.Skip(time); }, [](D& d, int count) { d.Skip(count); })
        .Method("DrawEnd", &D::DrawEnd)
        .Method("ShowCard", &D::ShowCard)
        .Method("ResetState", &D::ResetState)
        .Property("FxNodes", &D::FxNodes)
        .Property("colors", &D::colors)
        .Property("FxEndNodes", &D::FxEndNodes)
        .Property("endColors", &D::endColors)
        .Property("timelinePlayer", [](D& d) { return d.timelinePlayer.get(); },
                  [](D& d, Engine::PlayableDirector* p) { d.timelinePlayer = p; })
        .Property("tenDraw", [](D& d) { return d.tenDraw.get(); }, [](D& d, Engine::GameObject* g) { d.tenDraw = g; })
        .Property("drawAnim", [](D& d) { return d.drawAnim.get(); }, [](D& d, Engine::Animator* a) { d.drawAnim = a; })
        .Property("menu", &D::menu)
        .Property("menuEffect", &D::menuEffect)
        .Property("onStop", [](D& d) { return d.onStop ? JS::Action(d.onStop) : JS::Action(); },
                  [](D& d, JS::Action a) {
                    d.onStop = a ? std::function<void()>([a] { a(); }) : std::function<void()>();
                  })
        .Property("onShowCard",
                  [](D& d) { return d.onShowCard ? JS::Callback<void(int)>(d.onShowCard) : JS::Callback<void(int)>(); },
                  [](D& d, JS::Callback<void(int)> f) {
                    d.onShowCard = f ? std::function<void(int)>([f](int i) { f(i); }) : std::function<void(int)>();
                  })
        .Property("showNum", &D::showNum)
        .Build();
  }
};
const JS::Registrar<D, Engine::Behaviour> kDrawCard("DrawCard", &DrawCard_Wrap::GetRegisterInfo);
}  // namespace
