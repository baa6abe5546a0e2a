/*
 * Connects scripts to a game server and brings its answers back to them. Init drops any earlier
 * connection, looks the host up if needed and connects under a time limit; Connect then starts the
 * handshake, and Send passes messages through one strand in call order. Replies, and pushes
 * registered with On, wait in a list until Update hands them out. DisposeOnce is the single way a
 * connection's parts are torn down, and once it has run Init answers ERROR. partsLock guards the
 * parts that callers, pool threads and teardown share.
 */
#include "net/QuivelClient.h"

#include <algorithm>
#include <exception>

#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/task/MainThreadQueue.h"
#include "foundation/Debuger.h"
#include "engine/loop/FrameHooks.h"
#include "net/NetClock.h"
#include "net/NetIo.h"
#include "platform/SdkMgr.h"

namespace Quivel::DotNetClient {

// One mutex serves all clients, so it is held only to push or swap the list, never across a
// callback.
std::mutex QuivelClient::_lock;

// One connect attempt: the first of the connect completion and the time limit decides it.
struct QuivelClient::Attempt {
  std::shared_ptr<NetSocket> socket;
  StateCallback relay;
  // Both sides call exchange(true); the one that gets false back came first and acts, the other
  // returns.
  std::atomic<bool> decided{false};
  std::unique_ptr<asio::steady_timer> timer;
};

namespace {

// Tells a name from a numeric address: digits and dots go straight to the connect, while text with
// a lower-case letter is looked up first.
bool HasLowerCaseLetter(const std::string& host) {
  return std::any_of(host.begin(), host.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

}  // namespace

std::shared_ptr<QuivelClient> QuivelClient::Create() {
  return std::shared_ptr<QuivelClient>(new QuivelClient());
}

QuivelClient::QuivelClient() : sendStrand(asio::make_strand(NetIo::Context())) {}

// No shared pointer is left at this point, so weak_from_this cannot be locked and DisposeOnce must
// work without it.
QuivelClient::~QuivelClient() { Dispose(false); }

// The copy is taken under the lock and used outside it, so a teardown meanwhile cannot free the
// protocol under its user.
std::shared_ptr<Protocol> QuivelClient::getProtocol() const {
  std::lock_guard guard(partsLock);
  return protocol;
}

std::shared_ptr<EventManager> QuivelClient::events() const {
  std::lock_guard guard(partsLock);
  return eventManager;
}

bool QuivelClient::CheckNetworkActive() {
  const auto r = Engine::Application::internetReachability();
  return r == Engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
         r == Engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

void QuivelClient::NetWorkChanged(NetWorkState state) {
  // The state changes at once on the calling thread, while listeners hear of it later from the
  // main-thread queue. The captured value is the one that was set here, even if the state has
  // moved on by then.
  netWorkState_ = state;
  std::weak_ptr<QuivelClient> weak = weak_from_this();
  Engine::MainThreadQueue::Post([weak, state] {
    auto self = weak.lock();
    if (self && self->NetWorkStateChangedEvent) self->NetWorkStateChangedEvent(state);
  });
}

void QuivelClient::Init(const std::string& host, int port, StateCallback callback,
                        const std::string& type) {
  // Refusals found in Init call back directly, before Init returns; later results go through relay
  // and the main-thread queue.
  if (type != "tcp" && type != "udp") {
    if (callback) callback(NetWorkState::ERROR);
    return;
  }
  transportType = type;
  if (!CheckNetworkActive() || disposed) {
    if (callback) callback(NetWorkState::ERROR);
    return;
  }
  StateCallback relay = [callback](NetWorkState state) {
    if (!callback) return;
    Engine::MainThreadQueue::Post([callback, state] { callback(state); });
  };
  initClient(host, port, std::move(relay));
}

void QuivelClient::initClient(const std::string& host, int port, StateCallback relay) {
  std::shared_ptr<Protocol> oldProtocol;
  std::shared_ptr<NetSocket> oldSocket;
  {
    std::lock_guard guard(partsLock);
    // On has to follow Init: before it there is no event manager, and each new Init replaces the
    // manager together with its handlers.
    eventManager = std::make_shared<EventManager>();
    // A new attempt replaces the previous connection instead of leaving it open unowned.
    oldProtocol = std::move(protocol);
    oldSocket = std::move(socket);
  }
  // The old parts are closed after partsLock is released, so their closing code does not run under
  // it.
  if (oldProtocol) oldProtocol->close();
  if (oldSocket) oldSocket->Close();
  NetWorkChanged(NetWorkState::CONNECTING);
  auto self = shared_from_this();
  if (!HasLowerCaseLetter(host)) {
    NetIo::Post([self, host, port, relay] { self->connectAddress(host, port, relay); });
    return;
  }
  try {
    std::weak_ptr<QuivelClient> weak = self;
    Resolve(host, 2000, [weak, port, relay](std::optional<asio::ip::address> ip) {
      auto self = weak.lock();
      if (!self) return;  // the scripts let the client go while the name was looked up
      if (!ip) {
        Debuger::Log("域名解释失败");
        relay(NetWorkState::ERROR);
        return;
      }
      const std::string address = ip->to_string();
      NetIo::Post([self, address, port, relay] { self->connectAddress(address, port, relay); });
    });
  } catch (const std::exception& e) {
    Engine::Log::Error(e.what());
    relay(NetWorkState::ERROR);
  }
}

// The lookup completes on a pool thread and only records its result in state. The test below calls
// done, either at once on the calling thread or from a frame-end hook.
void QuivelClient::Resolve(const std::string& hostNameOrAddress, int millisecond_time_out,
                           ResolveCallback done) {
  auto state = std::make_shared<ResolveState>(hostNameOrAddress);
  auto resolver = std::make_shared<asio::ip::tcp::resolver>(NetIo::Context());
  resolver->async_resolve(hostNameOrAddress, "",
                          [state, resolver](const asio::error_code& ec,
                                            asio::ip::tcp::resolver::results_type results) {
                            if (!ec && !results.empty())
                              state->Finish(ResolveType::Completed, results.begin()->endpoint().address());
                            else
                              state->Finish(ResolveType::InvalidHost);
                          });
  // The limit counts tests, not milliseconds: one at once, then one at every frame end, so a
  // limit of 2000 gives the lookup 1,999 frame ends.
  auto tests = std::make_shared<int>(0);
  auto finished = [state, resolver, millisecond_time_out, tests, done] {
    if (state->Result() == ResolveType::Pending) {
      if (++*tests < millisecond_time_out) return false;
      if (state->Finish(ResolveType::Timeout)) resolver->cancel();
    }
    // The result is read again because the lookup may have completed on a pool thread since the
    // first read.
    done(state->Result() == ResolveType::Completed ? state->IP() : std::nullopt);
    return true;
  };
  if (finished()) return;
  // The hook must remove itself but learns its id only once Add has returned, so the id travels in
  // a shared int filled in afterwards.
  auto token = std::make_shared<int>(0);
  *token = Engine::FrameHooks::Add(Engine::FramePhase::EndOfFrame, [finished, token] {
    if (finished()) Engine::FrameHooks::Remove(*token);
  });
}

// Asks the platform for an IPv6 form of the address. An answer of A&&ipv6 gives A and true; any
// other answer, or an exception, keeps the address as given.
void QuivelClient::getIPType(const std::string& serverIp, std::string& newServerIp, bool& ipv6) {
  newServerIp = serverIp;
  ipv6 = false;
  try {
    const std::string answer = SdkMgr::getIpv6(serverIp);
    if (answer.empty()) return;
    const auto sep = answer.find("&&");
    if (sep == std::string::npos) return;
    std::string second = answer.substr(sep + 2);
    // Anything after a second separator is cut off, so A&&ipv6&&B still reads as ipv6.
    if (auto more = second.find("&&"); more != std::string::npos) second.resize(more);
    if (second == "ipv6") {
      newServerIp = answer.substr(0, sep);
      ipv6 = true;
    }
  } catch (const std::exception& e) {
    Debuger::LogError(std::string("GetIPv6 error:") + e.what());
  }
}

void QuivelClient::connectAddress(const std::string& host, int port, const StateCallback& relay) {
  std::string addressText;
  bool ipv6 = false;
  getIPType(host, addressText, ipv6);
  asio::error_code parseError;
  const asio::ip::address address = asio::ip::make_address(addressText, parseError);
  if (parseError) {
    relay(NetWorkState::ERROR);
    Debuger::Log("ip解释失败" + parseError.message());
    return;
  }
  // Checked before the cast to 16 bits below, which would turn 65536 into 0.
  if (port < 0 || port > 65535) {
    Engine::Log::Error("game-server port out of range: " + std::to_string(port));
    relay(NetWorkState::ERROR);
    return;
  }
  auto attempt = std::make_shared<Attempt>();
  attempt->relay = relay;
  try {
    // The socket's family follows the address it connects to, whatever the query said.
    attempt->socket = NetSocket::Create(
        transportType == "udp" ? NetSocket::Kind::Datagram : NetSocket::Kind::Stream, address);
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("game-server socket failed: ") + e.what());
    relay(NetWorkState::ERROR);
    return;
  }
  {
    std::lock_guard guard(partsLock);
    // DisposeOnce sets disposed before it takes this lock, so either the flag is seen here or
    // DisposeOnce finds the stored socket and closes it.
    if (disposed) {
      attempt->socket->Close();
      relay(NetWorkState::ERROR);
      return;
    }
    socket = attempt->socket;
  }
  // The attempt holds the client weakly: a client the scripts let go of closes its socket,
  // which ends the attempt.
  std::weak_ptr<QuivelClient> weak = weak_from_this();
  attempt->timer = std::make_unique<asio::steady_timer>(NetIo::Context());
  attempt->timer->expires_after(std::chrono::milliseconds(timeoutMSec));
  attempt->timer->async_wait([weak, attempt](const asio::error_code& ec) {
    // The timer is not on the socket's strand, so this handler and the connect completion can run
    // at the same moment; decided picks one. A cancelled timer arrives with ec set.
    if (ec || attempt->decided.exchange(true)) return;
    auto self = weak.lock();
    if (!self) return;
    self->NetWorkChanged(NetWorkState::TIMEOUT);
    self->DisposeOnce();
    // The state listener is told TIMEOUT, while the callback given to Init gets ERROR.
    attempt->relay(NetWorkState::ERROR);
  });
  attempt->socket->AsyncConnect(address, static_cast<std::uint16_t>(port),
                                [weak, attempt](const asio::error_code& ec) {
                                  if (auto self = weak.lock()) self->onConnected(attempt, ec);
                                  else attempt->timer->cancel();
                                });
}

void QuivelClient::onConnected(const std::shared_ptr<Attempt>& attempt, const asio::error_code& ec) {
  if (attempt->decided.exchange(true)) return;
  attempt->timer->cancel();
  if (ec) {
    Engine::Log::Error("game-server connect failed: " + ec.message());
    // A failed attempt ends the whole client: disposed stays set, so another try needs a new
    // client.
    DisposeOnce();
    attempt->relay(NetWorkState::ERROR);
    return;
  }
  {
    std::lock_guard guard(partsLock);
    if (disposed) {
      attempt->relay(NetWorkState::ERROR);
      return;
    }
    // Created under the lock that DisposeOnce takes, so a teardown either is noticed above or
    // finds this protocol and closes it.
    protocol = Protocol::Create(weak_from_this(), attempt->socket);
  }
  NetWorkChanged(NetWorkState::CONNECTED);
  // CONNECTED means the socket is up; messages pass only once Connect has completed the handshake.
  attempt->relay(NetWorkState::CONNECTED);
}

void QuivelClient::Connect(const std::string& user, TextCallback handshakeCallback) {
  auto self = shared_from_this();
  // The handshake shares the strand with Send, so a message sent after Connect is handled after
  // the handshake has been started.
  asio::post(sendStrand, [self, user, handshakeCallback] {
    try {
      std::optional<Json> userObject;
      if (!user.empty()) {
        userObject = JsonText::ParseObject(user);
        if (!userObject) throw std::invalid_argument("user is not a JSON object: " + user);
      }
      auto p = self->getProtocol();
      if (!p) throw std::logic_error("game-server handshake before the socket is connected");
      std::weak_ptr<QuivelClient> weak = self;
      // The handshake's callback is held below the client's own protocol, so it takes the client
      // weakly to avoid a cycle.
      p->start(userObject ? &*userObject : nullptr, [weak, handshakeCallback](const Json& reply) {
        if (auto client = weak.lock()) client->stopHandshakeWatch();
        if (!handshakeCallback) return;
        const std::string text = reply.is_object() ? JsonText::Dump(reply) : "{}";
        Engine::MainThreadQueue::Post([handshakeCallback, text] { handshakeCallback(text); });
      });
      // A datagram's handshake reply can be lost; the conversation is not left waiting for it.
      if (self->transportType == "udp") self->watchHandshake(p);
    } catch (const std::exception& e) {
      Engine::Log::Error(e.what());
    }
  });
}

void QuivelClient::Send(const std::string& route, const std::string& msg, TextCallback cb) {
  // CONNECTED is set before the handshake, so an early message passes this test and is turned down
  // later, when the protocol refuses it.
  if (!CheckNetworkActive() || netWorkState_ != NetWorkState::CONNECTED || disposed) {
    if (!cb) return;
    // A disposed client's Update hands out nothing, so its callback is answered here.
    if (disposed) cb(kFailedReply);
    else failRequest(cb, "");
    return;
  }
  auto self = shared_from_this();
  asio::post(sendStrand, [self, route, msg, cb] {
    std::optional<Json> object;
    if (msg.empty()) object = self->emptyMsg;
    else object = JsonText::ParseObject(msg);
    if (!object) {
      self->failRequest(cb, "game-server message is not a JSON object: " + msg);
      return;
    }
    // The callback decides the kind: with one the message is a request that expects a reply,
    // without one a notification.
    if (cb) self->request(route, *object, cb);
    else self->notify(route, *object);
  });
}

void QuivelClient::request(const std::string& route, const Json& msg, TextCallback cb) {
  const std::string route_ = route;
  // The event manager belongs to the client: holding the client here would keep a client with
  // a request still unanswered alive (and connected) after the scripts let it go.
  std::weak_ptr<QuivelClient> weak = weak_from_this();
  TextCallback completion = [weak, route_, cb](const std::string& data) {
    if (auto self = weak.lock()) self->queueUnit(NetUnit{false, route_, data, cb});
  };
  try {
    // Held from taking the id to the send, so ids go out in the order they were given.
    std::lock_guard guard(requestLock);
    const std::uint32_t id = reqId++;
    auto em = events();
    auto p = getProtocol();
    if (!em || !p) throw std::logic_error("not connected");
    // Registered before the send, because the reply can arrive on a pool thread before send
    // returns.
    em->AddCallBack(id, std::move(completion));
    if (!p->send(route, id, msg)) throw std::logic_error("handshake not yet accepted");
  } catch (const std::exception& e) {
    failRequest(cb, std::string("game-server request on \"") + route + "\" not sent: " + e.what());
  }
}

void QuivelClient::notify(const std::string& route, const Json& msg) {
  try {
    auto p = getProtocol();
    if (!p) throw std::logic_error("not connected");
    if (!p->send(route, 0, msg)) throw std::logic_error("handshake not yet accepted");
  } catch (const std::exception& e) {
    Engine::Log::Error(std::string("game-server notification on \"") + route + "\" not sent: " +
                       e.what());
  }
}

// Sends the failure through the same list as real replies, so the callback runs from Update and
// not inside Send. An empty reason skips the log.
void QuivelClient::failRequest(const TextCallback& cb, const std::string& why) {
  if (!why.empty()) Engine::Log::Error(why);
  if (cb) queueUnit(NetUnit{false, std::nullopt, kFailedReply, cb});
}

void QuivelClient::queueUnit(NetUnit unit) {
  std::lock_guard guard(_lock);
  if (!handOut) return;
  _completeList.push_back(std::move(unit));
}

void QuivelClient::letGo() {
  std::vector<NetUnit> dropped;
  {
    std::lock_guard guard(_lock);
    // The flag and the list change under one lock, so no unit can be queued after the list is
    // emptied.
    handOut = false;
    dropped.swap(_completeList);
  }
  // The callbacks are released outside the lock.
}

void QuivelClient::On(const std::string& eventName, TextCallback action) {
  auto em = events();
  if (!em) return;
  std::weak_ptr<QuivelClient> weak = weak_from_this();
  // The handler only queues the data, so the action runs when the list is handed out and not on
  // the receiving thread.
  em->AddOnEvent(eventName, [weak, action](const std::string& data) {
    if (auto self = weak.lock()) self->queueUnit(NetUnit{false, std::nullopt, data, action});
  });
}

void QuivelClient::AddOnEvent(const std::string& eventName, TextCallback callback) {
  // The callback is registered as it is, without the queueing step that On adds.
  if (auto em = events()) em->AddOnEvent(eventName, std::move(callback));
}

void QuivelClient::off(const std::string& eventName) {
  if (auto em = events()) em->RemoveEvent(eventName);
}

// Pushes are matched by route and responses by request id; other types are ignored. After a
// teardown there is no event manager and the message is dropped.
void QuivelClient::processMessage(const std::optional<Message>& message) {
  if (!message) return;
  auto em = events();
  if (!em) return;
  if (message->type == MessageType::MSG_PUSH) em->InvokeOnEvent(message->route, message->data);
  else if (message->type == MessageType::MSG_RESPONSE) em->InvokeCallBack(message->id, message->data);
}

void QuivelClient::Update() { handOutQueued(); }

void QuivelClient::handOutQueued() {
  std::vector<NetUnit> units;
  {
    std::lock_guard guard(_lock);
    if (!handOut || _completeList.empty()) return;
    // The swap lets callbacks call Send without meeting the lock. Units they queue wait for the
    // next hand-out, and units already taken are still delivered if a callback disposes the
    // client.
    units.swap(_completeList);
  }
  for (auto& unit : units) {
    if (unit.isDelete) continue;
    unit.isDelete = true;
    if (!unit.cb) continue;
    // Caught for each unit, so one failing callback does not cost the others their replies.
    try {
      unit.cb(unit.msg);
    } catch (const std::exception& e) {
      Engine::Log::Error(e.what());
    }
  }
}

void QuivelClient::NetError() {
  // Posted before Dispose, which drops the queued replies but not this announcement.
  NetWorkChanged(NetWorkState::ERROR);
  Dispose();
}

void QuivelClient::disconnect() { endConnection(true); }

void QuivelClient::connectionLost() { endConnection(false); }

void QuivelClient::endConnection(bool byScripts) {
  if (disposed) return;
  // Only the value is set here; the announcement is posted below so that it can follow the last
  // replies.
  netWorkState_ = NetWorkState::DISCONNECTED;
  // Scripts that disconnect give up their waiting replies. A connection lost by itself keeps them
  // for the hand-out below.
  if (byScripts) letGo();
  // Whichever ending comes first makes the announcement; a later one stops here.
  if (!DisposeOnce()) return;
  std::weak_ptr<QuivelClient> weak = weak_from_this();
  Engine::MainThreadQueue::Post([weak] {
    auto self = weak.lock();
    if (!self) return;
    // What arrived before the end is handed out ahead of the announcement, so a script that
    // lets the client go on DISCONNECTED still sees the replies the server sent before it.
    self->handOutQueued();
    if (!self->NetWorkStateChangedEvent) return;
    try {
      self->NetWorkStateChangedEvent(NetWorkState::DISCONNECTED);
    } catch (const std::exception&) {
      // A listener failing on the way out must not stop the remaining hand-overs.
    }
  });
}

void QuivelClient::Dispose() {
  letGo();
  Dispose(true);
}

void QuivelClient::Dispose(bool) { DisposeOnce(); }

bool QuivelClient::DisposeOnce() {
  // The exchange makes teardown happen once, even when a timeout, a lost connection and the
  // scripts end the client together.
  if (disposed.exchange(true)) return false;
  std::shared_ptr<Protocol> p;
  std::shared_ptr<EventManager> em;
  std::shared_ptr<NetSocket> s;
  std::shared_ptr<asio::steady_timer> watch;
  {
    std::lock_guard guard(partsLock);
    // The parts are moved out under the lock and closed after it, so other threads find null
    // pointers and closing does not hold the lock.
    p = std::move(protocol);
    em = std::move(eventManager);
    s = std::move(socket);
    watch = std::move(handshakeWatch);
    if (watch) watch->cancel();
  }
  if (p) p->close();
  if (em) em->Dispose();
  // During a connect attempt there is a socket but no protocol yet, so the socket is closed on its
  // own account.
  if (s) s->Close();
  return true;
}

void QuivelClient::watchHandshake(const std::shared_ptr<Protocol>& p) {
  auto timer = std::make_shared<asio::steady_timer>(NetIo::Context());
  {
    std::lock_guard guard(partsLock);
    // The reply may have arrived between the start and this point; the state is then no longer
    // handshaking and no timer is needed.
    if (disposed || protocol != p || p->getState() != ProtocolState::handshaking) return;
    handshakeWatch = timer;
    armHandshakeWatch(timer, p, NetClock::NowMs(), timeoutMSec);
  }
}

// Called with partsLock held. The limit is measured on the connection clock; the timer only
// says when to look again.
void QuivelClient::armHandshakeWatch(const std::shared_ptr<asio::steady_timer>& timer,
                                     const std::shared_ptr<Protocol>& p, std::int64_t begun,
                                     std::int64_t waitMs) {
  std::weak_ptr<QuivelClient> weak = weak_from_this();
  std::weak_ptr<Protocol> weakProtocol = p;
  // At least 1 ms, so a wait of zero or less still goes through the timer.
  timer->expires_after(std::chrono::milliseconds(std::max<std::int64_t>(waitMs, 1)));
  timer->async_wait([weak, weakProtocol, timer, begun](const asio::error_code& ec) {
    if (ec) return;
    auto self = weak.lock();
    auto protocol = weakProtocol.lock();
    if (!self || !protocol || protocol->getState() != ProtocolState::handshaking) return;
    const std::int64_t waited = NetClock::NowMs() - begun;
    // The timer may fire before the clock reaches the limit. With a limit of 5000 and 4990 waited,
    // it is armed again for 10.
    if (waited < self->timeoutMSec) {
      std::lock_guard guard(self->partsLock);
      // A different or empty handshakeWatch means this timer was stopped, so it must not be armed
      // again.
      if (self->handshakeWatch == timer)
        self->armHandshakeWatch(timer, protocol, begun, self->timeoutMSec - waited);
      return;
    }
    self->handshakeTimedOut(protocol);
  });
}

void QuivelClient::stopHandshakeWatch() {
  std::lock_guard guard(partsLock);
  if (handshakeWatch) handshakeWatch->cancel();
  // Cancel cannot recall a handler that is already queued; the reset lets that handler see that
  // its timer is no longer current.
  handshakeWatch.reset();
}

void QuivelClient::handshakeTimedOut(const std::shared_ptr<Protocol>& p) {
  {
    std::lock_guard guard(partsLock);
    // A new Init may have replaced the protocol while the timer ran; its connection must not be
    // ended by the old limit.
    if (disposed || protocol != p) return;
  }
  if (!DisposeOnce()) return;
  Engine::Log::Warning("game-server handshake not answered within " + std::to_string(timeoutMSec) + " ms");
  // Set after the teardown has been won, so TIMEOUT is not announced for a client that something
  // else ended first.
  NetWorkChanged(NetWorkState::TIMEOUT);
}

}  // namespace Quivel::DotNetClient
