#pragma once
// The scripts' client of the game server: resolves the host, opens a stream or datagram
// socket, runs the handshake when asked, carries requests, notifications and pushes, and hands
// replies, pushes and state changes to the scripts on the main thread only.
//
// A client serves one connection: once disposed it stays disposed. Replies and pushes are
// queued and handed out when the scripts call Update on the main thread.
#include <asio.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/EventManager.h"
#include "net/JsonText.h"
#include "net/Message.h"
#include "net/NetSocket.h"
#include "net/NetUnit.h"
#include "net/NetWorkState.h"
#include "net/Protocol.h"
#include "net/ResolveState.h"

namespace Quivel::DotNetClient {

class QuivelClient : public std::enable_shared_from_this<QuivelClient> {
 public:
  using StateCallback = std::function<void(NetWorkState)>;
  using TextCallback = std::function<void(const std::string&)>;
  using ResolveCallback = std::function<void(std::optional<asio::ip::address>)>;

  // Pool threads keep the client alive while they work for it, so it is always shared.
  // Main thread.
  static std::shared_ptr<QuivelClient> Create();
  virtual ~QuivelClient();

  // The scripts' state listener; called on the main thread. Assigning replaces it.
  StateCallback NetWorkStateChangedEvent;
  // "tcp" or "udp", set by Init.
  std::string transportType;
  // How long a connect attempt may stay pending before it is given up.
  int timeoutMSec = 8000;

  // Script surface (main thread).
  void Init(const std::string& host, int port, StateCallback callback,
            const std::string& type = "tcp");
  void connect() { Connect({}, {}); }
  void connect(const std::string& user) { Connect(user, {}); }
  void connect(TextCallback handshakeCallback) { Connect({}, std::move(handshakeCallback)); }
  void Connect(const std::string& user, TextCallback handshakeCallback);
  void Send(const std::string& route, const std::string& msg = "", TextCallback cb = {});
  void On(const std::string& eventName, TextCallback action);
  void off(const std::string& eventName);
  void NetError();
  // The scripts end the connection: DISCONNECTED is announced and nothing more is handed out.
  void disconnect();
  // The scripts let the client go: nothing more is handed out, not even what already arrived.
  virtual void Dispose();
  // Hands out the queued replies and pushes. A client whose connection ended from the other
  // side still hands out what arrived before the end.
  void Update();
  static bool CheckNetworkActive();

  NetWorkState netWorkState() const { return netWorkState_.load(); }
  bool isDisposed() const { return disposed.load(); }
  std::shared_ptr<Protocol> getProtocol() const;

  // Host operations.
  // Looks a host name up; the limit is measured at frame ends on the main thread, and done is
  // called there with the first address found (none on failure or time-out). Main thread.
  static void Resolve(const std::string& hostNameOrAddress, int millisecond_time_out,
                      ResolveCallback done);
  // The address text and family to connect to, as the platform facade reports them.
  static void getIPType(const std::string& serverIp, std::string& newServerIp, bool& ipv6);
  void NetWorkChanged(NetWorkState state);
  void AddOnEvent(const std::string& eventName, TextCallback callback);
  // Called by the protocol layer on the receive thread for every decoded message.
  void processMessage(const std::optional<Message>& message);
  // The connection ended from the other side (kick, peer closed, socket error, heartbeat
  // time-out): disconnects as the scripts' disconnect does, but what arrived before the end
  // is still handed out, ahead of the DISCONNECTED announcement.
  void connectionLost();

  static constexpr const char* kFailedReply = "{\"code\":-1}";

 protected:
  QuivelClient();
  virtual void Dispose(bool disposing);

 private:
  struct Attempt;

  void initClient(const std::string& host, int port, StateCallback relay);
  void connectAddress(const std::string& host, int port, const StateCallback& relay);
  void onConnected(const std::shared_ptr<Attempt>& attempt, const asio::error_code& ec);
  void request(const std::string& route, const Json& msg, TextCallback cb);
  void notify(const std::string& route, const Json& msg);
  // Delivers "{"code":-1}" to a request that could not be sent, at the next Update.
  void failRequest(const TextCallback& cb, const std::string& why);
  void queueUnit(NetUnit unit);
  void handOutQueued();
  // Drops what is queued and refuses what comes after.
  void letGo();
  void endConnection(bool byScripts);
  bool DisposeOnce();
  // Over datagrams the handshake is bounded by the connect time-out.
  void watchHandshake(const std::shared_ptr<Protocol>& p);
  void armHandshakeWatch(const std::shared_ptr<asio::steady_timer>& timer,
                         const std::shared_ptr<Protocol>& p, std::int64_t begun, std::int64_t waitMs);
  void stopHandshakeWatch();
  void handshakeTimedOut(const std::shared_ptr<Protocol>& p);
  std::shared_ptr<EventManager> events() const;

  std::atomic<NetWorkState> netWorkState_{NetWorkState::CLOSED};
  std::atomic<bool> disposed{false};

  mutable std::mutex partsLock;  // guards eventManager, socket, protocol and handshakeWatch
  std::shared_ptr<EventManager> eventManager;
  std::shared_ptr<NetSocket> socket;
  std::shared_ptr<Protocol> protocol;
  std::shared_ptr<asio::steady_timer> handshakeWatch;

  // The sends of one client run one at a time, in the order the scripts made them.
  asio::strand<asio::io_context::executor_type> sendStrand;
  std::mutex requestLock;  // one id per request, reaching the wire in the order taken
  std::uint32_t reqId = 1;

  std::vector<NetUnit> _completeList;
  bool handOut = true;      // false once the scripts let go; guarded by _lock
  static std::mutex _lock;  // guards _completeList and handOut of every client
  const Json emptyMsg = Json::object();
};

}  // namespace Quivel::DotNetClient
