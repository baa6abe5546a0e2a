#include "bindings/ListConvert.h"
#include "engine/js/Binding.h"
#include "platform/AppleHelper.h"

namespace {

using A = AppleHelper;

struct AppleHelper_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<A>()
        .Constructor(JS::New<A>())
        .Method("Init", [](A& a, JS::Callback<void(int, std::string)> cb) { a.Init(JS::ToFunction(cb)); })
        .Method("Update", &A::Update)
        .Build();
  }
};

const JS::Registrar<A> kAppleHelper("AppleHelper", &AppleHelper_Wrap::GetRegisterInfo);

}  // namespace
