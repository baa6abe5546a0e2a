#pragma once
// A small game server for the tests, on 127.0.0.1 only, written from the wire format rather
// than from the client's code: it answers the handshake, echoes requests as replies, answers
// heartbeats, and on demand pushes, kicks, goes silent, splits or merges packages and sends
// garbage. One thread of its own; everything it received is recorded for the assertions.
#include <asio.hpp>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace NetTest {

using Bytes = std::vector<std::uint8_t>;

struct PeerPackage {
  int type = 0;
  Bytes body;
  std::string text() const { return std::string(body.begin(), body.end()); }
};

// The parts of a client message, as the peer reads them.
struct PeerMessage {
  int flag = 0;
  std::uint32_t id = 0;
  std::string route;  // resolved through the peer's dictionary when compressed
  int code = -1;      // the route code when compressed
  Bytes body;
};

Bytes Frame(int type, const Bytes& body = {});
Bytes FrameText(int type, const std::string& text);
Bytes Varint(std::uint32_t v);
std::optional<PeerMessage> ParseClientMessage(const Bytes& body,
                                              const std::map<int, std::string>& codes);

class TestPeer {
 public:
  enum class Transport { Tcp, Udp };

  explicit TestPeer(Transport transport = Transport::Tcp);
  ~TestPeer();
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  std::uint16_t port() const { return port_; }

  // The handshake reply's JSON text; empty sends no reply. The default accepts with code 200.
  void SetHandshakeReply(std::string json);
  // Route codes the peer uses to read compressed routes and to send compressed pushes.
  void SetDictionary(std::map<std::string, int> dict);
  void SetEcho(bool on);
  void SetAnswerHeartbeats(bool on);
  // Keeps reading and recording, but sends nothing of its own accord.
  void SetSilent(bool on);

  // Everything below writes to the most recent client.
  void SendRaw(const Bytes& bytes);  // one write (or one datagram)
  void SendInPieces(const Bytes& bytes, const std::vector<std::size_t>& cuts);
  void SendPackage(int type, const Bytes& body = {});
  void Push(const std::string& route, const std::string& body, bool compressed = false);
  void Kick();
  void CloseClient();

  std::vector<PeerPackage> Received() const;
  std::vector<PeerMessage> Messages() const;
  int Connections() const;
  // Stream connections the client has closed (the peer read their end).
  int ClosedConnections() const;
  bool WaitForClosed(int count, int maxMs = 5000) const;
  // Waits (bounded) until pred holds over what was received; false when it never did.
  bool WaitFor(const std::function<bool(const std::vector<PeerPackage>&)>& pred,
               int maxMs = 5000) const;
  bool WaitForType(int type, std::size_t count = 1, int maxMs = 5000) const;

 private:
  void AcceptNext();
  void ReadFrom(std::shared_ptr<asio::ip::tcp::socket> s);
  void ReadDatagram();
  void Feed(const std::uint8_t* data, std::size_t n);
  void OnPackage(PeerPackage pkg);
  void Write(const Bytes& bytes);

  Transport transport_;
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_{io_};
  asio::ip::udp::socket udp_{io_};
  asio::ip::udp::endpoint udpClient_;
  bool udpClientKnown_ = false;
  std::shared_ptr<asio::ip::tcp::socket> client_;
  std::uint16_t port_ = 0;
  std::thread thread_;
  std::uint8_t readBuf_[70000];
  asio::ip::udp::endpoint udpFrom_;
  Bytes pending_;  // unframed bytes of the current client

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  std::vector<PeerPackage> received_;
  std::map<std::string, int> dict_;
  std::map<int, std::string> codes_;
  std::string handshakeReply_ = R"({"code":200,"sys":{},"user":{}})";
  bool echo_ = true;
  bool answerHeartbeats_ = true;
  bool silent_ = false;
  int connections_ = 0;
  int closed_ = 0;
};

}  // namespace NetTest
