/*
 * Gives scripts the network client: connecting, sending, listening for events and watching the
 * connection state. Script callbacks pass through JS::ToFunction, which keeps an absent one empty.
 * Init goes through Started, which returns a finished task, so the real outcome arrives only by
 * the state callback.
 */
#include "bindings/ListConvert.h"
#include "engine/js/Binding.h"
#include "engine/js/HostTask.h"
#include "net/QuivelClient.h"

namespace {

using Quivel::DotNetClient::NetWorkState;
using Quivel::DotNetClient::QuivelClient;
using StateCallback = JS::Callback<void(NetWorkState)>;
using TextCallback = JS::Callback<void(std::string)>;

// The outcome of Init reaches the scripts through its callback; the task only says that the
// attempt has been handed on.
std::shared_ptr<JS::HostTask> Started(QuivelClient& c, const std::string& host, int port,
                                      StateCallback cb, const std::string& type) {
  // Init runs first, so if it throws, no task is returned. Otherwise the task is completed before
  // the script sees it, and awaiting it does not wait for a connection.
  c.Init(host, port, JS::ToFunction(cb), type);
  auto task = std::make_shared<JS::TaskSource<void>>();
  task->SetResult();
  return task;
}

struct QuivelClient_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // Scripts see both connect and Connect, which differ only in case: the first takes a user, a
    // callback or nothing, the second takes both. The one-argument forms of connect can be told
    // apart only by the argument's type.
    return JS::ClassBuilder<QuivelClient>()
        .Constructor([] { return QuivelClient::Create(); })
        .Method("Init",
                [](QuivelClient& c, std::string host, int port, StateCallback cb) {
                  // Without a type argument the transport is tcp.
                  return Started(c, host, port, cb, "tcp");
                },
                [](QuivelClient& c, std::string host, int port, StateCallback cb, std::string type) {
                  return Started(c, host, port, cb, type);
                })
        .Method("connect", [](QuivelClient& c) { c.connect(); },
                [](QuivelClient& c, std::string user) { c.connect(user); },
                [](QuivelClient& c, TextCallback cb) { c.connect(JS::ToFunction(cb)); })
        .Method("Connect", [](QuivelClient& c, std::string user, TextCallback cb) {
          c.Connect(user, JS::ToFunction(cb));
        })
        .Method("Send", [](QuivelClient& c, std::string route) { c.Send(route); },
                [](QuivelClient& c, std::string route, std::string msg) { c.Send(route, msg); },
                [](QuivelClient& c, std::string route, std::string msg, TextCallback cb) {
                  // Only this form of Send takes a callback; the two shorter ones give the script
                  // no reply through their arguments.
                  c.Send(route, msg, JS::ToFunction(cb));
                })
        .Method("On", [](QuivelClient& c, std::string eventName, TextCallback action) {
          c.On(eventName, JS::ToFunction(action));
        })
        .Method("off", &QuivelClient::off)
        .Method("NetError", &QuivelClient::NetError)
        .Method("disconnect", &QuivelClient::disconnect)
        .Method("Dispose", [](QuivelClient& c) { c.Dispose(); })
        .Method("Update", &QuivelClient::Update)
        .Function("CheckNetworkActive", &QuivelClient::CheckNetworkActive)
        .Property(
            "NetWorkStateChangedEvent",
            [](QuivelClient& c) {
              // The test keeps an unset event readable as an empty callback. Wrapping an empty
              // std::function would give one that looks set but throws std::bad_function_call when
              // called.
              return c.NetWorkStateChangedEvent ? StateCallback(c.NetWorkStateChangedEvent)
                                                : StateCallback();
            },
            [](QuivelClient& c, StateCallback cb) { c.NetWorkStateChangedEvent = JS::ToFunction(cb); })
        .Property("transportType", &QuivelClient::transportType)
        .Build();
  }
};

// The full dotted name is what scripts use and what OwnClasses lists, so the two must change
// together.
const JS::Registrar<QuivelClient> kQuivelClient("Quivel.DotNetClient.QuivelClient",
                                                &QuivelClient_Wrap::GetRegisterInfo);

}  // namespace
