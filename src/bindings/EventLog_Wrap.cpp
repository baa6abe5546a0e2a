#include "engine/js/Binding.h"
#include "platform/EventLog.h"

namespace {

using E = EventLog;
using Text = std::string;
using Map = std::map<std::string, std::string>;

struct EventLog_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<E>()
        .Constructor(JS::New<E>())
        .Function("Event", [](Text id) { E::Event(id); }, [](Text id, Text label) { E::Event(id, label); },
                  [](Text id, Map attributes) { E::Event(id, attributes); },
                  [](Text id, Map attributes, int value) { E::Event(id, attributes, value); })
        .Function("Pay", [](double cash, E::PaySource source, double coin) { E::Pay(cash, source, coin); },
                  [](double cash, int source, double coin) { E::Pay(cash, source, coin); },
                  [](double cash, E::PaySource source, Text item, int amount, double price) {
                    E::Pay(cash, source, item, amount, price);
                  })
        .Function("ProfileSignIn", [](Text uid) { E::ProfileSignIn(uid); },
                  [](Text userId, Text provider) { E::ProfileSignIn(userId, provider); })
        .Function("ProfileSignOff", &E::ProfileSignOff)
        .Build();
  }
};

const JS::Registrar<E> kEventLog("EventLog", &EventLog_Wrap::GetRegisterInfo);

}  // namespace
