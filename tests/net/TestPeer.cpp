#include "TestPeer.h"

#include <chrono>
#include <future>

namespace NetTest {

Bytes Frame(int type, const Bytes& body) {
  Bytes out(4 + body.size());
  out[0] = static_cast<std::uint8_t>(type);
  out[1] = static_cast<std::uint8_t>(body.size() >> 16);
  out[2] = static_cast<std::uint8_t>(body.size() >> 8);
  out[3] = static_cast<std::uint8_t>(body.size());
  std::copy(body.begin(), body.end(), out.begin() + 4);
  return out;
}

Bytes FrameText(int type, const std::string& text) { return Frame(type, Bytes(text.begin(), text.end())); }

Bytes Varint(std::uint32_t v) {
  Bytes out;
  do {
    std::uint8_t b = v & 0x7F;
    v >>= 7;
    if (v) b |= 0x80;
    out.push_back(b);
  } while (v);
  return out;
}

std::optional<PeerMessage> ParseClientMessage(const Bytes& body,
                                              const std::map<int, std::string>& codes) {
  if (body.empty()) return std::nullopt;
  PeerMessage m;
  m.flag = body[0];
  std::size_t at = 1;
  const int type = (m.flag >> 1) & 7;
  if (type == 0) {
    std::uint32_t id = 0;
    int shift = 0;
    while (at < body.size()) {
      id |= static_cast<std::uint32_t>(body[at] & 0x7F) << shift;
      shift += 7;
      if (body[at++] < 0x80) break;
    }
    m.id = id;
  }
  if (m.flag & 1) {
    if (at + 2 > body.size()) return std::nullopt;
    m.code = body[at] * 256 + body[at + 1];
    at += 2;
    auto it = codes.find(m.code);
    if (it != codes.end()) m.route = it->second;
  } else {
    if (at >= body.size()) return std::nullopt;
    const std::size_t n = body[at++];
    if (at + n > body.size()) return std::nullopt;
    m.route.assign(body.begin() + at, body.begin() + at + n);
    at += n;
  }
  m.body.assign(body.begin() + at, body.end());
  return m;
}

TestPeer::TestPeer(Transport transport) : transport_(transport) {
  const auto loopback = asio::ip::make_address("127.0.0.1");
  if (transport_ == Transport::Tcp) {
    acceptor_.open(asio::ip::tcp::v4());
    acceptor_.bind({loopback, 0});
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    AcceptNext();
  } else {
    udp_.open(asio::ip::udp::v4());
    udp_.bind({loopback, 0});
    port_ = udp_.local_endpoint().port();
    ReadDatagram();
  }
  thread_ = std::thread([this] { io_.run(); });
}

TestPeer::~TestPeer() {
  io_.stop();
  thread_.join();
}

void TestPeer::SetHandshakeReply(std::string json) {
  std::lock_guard g(lock_);
  handshakeReply_ = std::move(json);
}

void TestPeer::SetDictionary(std::map<std::string, int> dict) {
  std::lock_guard g(lock_);
  dict_ = std::move(dict);
  codes_.clear();
  for (auto& [route, code] : dict_) codes_[code] = route;
}

void TestPeer::SetEcho(bool on) {
  std::lock_guard g(lock_);
  echo_ = on;
}

void TestPeer::SetAnswerHeartbeats(bool on) {
  std::lock_guard g(lock_);
  answerHeartbeats_ = on;
}

void TestPeer::SetSilent(bool on) {
  std::lock_guard g(lock_);
  silent_ = on;
}

void TestPeer::AcceptNext() {
  auto s = std::make_shared<asio::ip::tcp::socket>(io_);
  acceptor_.async_accept(*s, [this, s](const asio::error_code& ec) {
    if (ec) return;
    {
      std::lock_guard g(lock_);
      ++connections_;
    }
    client_ = s;
    pending_.clear();
    changed_.notify_all();
    ReadFrom(s);
    AcceptNext();
  });
}

void TestPeer::ReadFrom(std::shared_ptr<asio::ip::tcp::socket> s) {
  s->async_read_some(asio::buffer(readBuf_, sizeof readBuf_),
                     [this, s](const asio::error_code& ec, std::size_t n) {
                       if (ec) {
                         if (ec != asio::error::operation_aborted) {
                           std::lock_guard g(lock_);
                           ++closed_;
                         }
                         changed_.notify_all();
                         return;
                       }
                       if (s == client_) Feed(readBuf_, n);
                       ReadFrom(s);
                     });
}

void TestPeer::ReadDatagram() {
  udp_.async_receive_from(asio::buffer(readBuf_, sizeof readBuf_), udpFrom_,
                          [this](const asio::error_code& ec, std::size_t n) {
                            if (ec) return;
                            if (!udpClientKnown_ || udpFrom_ != udpClient_) {
                              std::lock_guard g(lock_);
                              ++connections_;
                            }
                            udpClient_ = udpFrom_;
                            udpClientKnown_ = true;
                            Feed(readBuf_, n);
                            ReadDatagram();
                          });
}

void TestPeer::Feed(const std::uint8_t* data, std::size_t n) {
  pending_.insert(pending_.end(), data, data + n);
  while (pending_.size() >= 4) {
    const std::size_t len = pending_[1] * 65536u + pending_[2] * 256u + pending_[3];
    if (pending_.size() < 4 + len) break;
    PeerPackage pkg;
    pkg.type = pending_[0];
    pkg.body.assign(pending_.begin() + 4, pending_.begin() + 4 + len);
    pending_.erase(pending_.begin(), pending_.begin() + 4 + len);
    OnPackage(std::move(pkg));
  }
}

void TestPeer::OnPackage(PeerPackage pkg) {
  std::string reply;
  bool echo, heartbeats, silent;
  std::map<int, std::string> codes;
  {
    std::lock_guard g(lock_);
    received_.push_back(pkg);
    reply = handshakeReply_;
    echo = echo_;
    heartbeats = answerHeartbeats_;
    silent = silent_;
    codes = codes_;
  }
  changed_.notify_all();
  if (silent) return;
  if (pkg.type == 1 && !reply.empty()) Write(FrameText(1, reply));
  if (pkg.type == 3 && heartbeats) Write(Frame(3));
  if (pkg.type == 4 && echo) {
    auto m = ParseClientMessage(pkg.body, codes);
    if (m && ((m->flag >> 1) & 7) == 0) {
      Bytes body{4};  // a reply: type 2, no route
      auto id = Varint(m->id);
      body.insert(body.end(), id.begin(), id.end());
      body.insert(body.end(), m->body.begin(), m->body.end());
      Write(Frame(4, body));
    }
  }
}

// Runs on the peer's thread.
void TestPeer::Write(const Bytes& bytes) {
  asio::error_code ignored;
  if (transport_ == Transport::Tcp) {
    if (client_) asio::write(*client_, asio::buffer(bytes), ignored);
  } else if (udpClientKnown_) {
    udp_.send_to(asio::buffer(bytes), udpClient_, 0, ignored);
  }
}

void TestPeer::SendRaw(const Bytes& bytes) {
  std::promise<void> done;
  asio::post(io_, [&] {
    Write(bytes);
    done.set_value();
  });
  done.get_future().wait();
}

void TestPeer::SendInPieces(const Bytes& bytes, const std::vector<std::size_t>& cuts) {
  std::size_t from = 0;
  for (std::size_t cut : cuts) {
    SendRaw(Bytes(bytes.begin() + from, bytes.begin() + cut));
    from = cut;
    // Give the client a chance to read each piece on its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  SendRaw(Bytes(bytes.begin() + from, bytes.end()));
}

void TestPeer::SendPackage(int type, const Bytes& body) { SendRaw(Frame(type, body)); }

void TestPeer::Push(const std::string& route, const std::string& body, bool compressed) {
  Bytes msg;
  int code = -1;
  {
    std::lock_guard g(lock_);
    auto it = dict_.find(route);
    if (it != dict_.end()) code = it->second;
  }
  if (compressed && code >= 0) {
    msg = {7, static_cast<std::uint8_t>(code >> 8), static_cast<std::uint8_t>(code)};
  } else {
    msg = {6, static_cast<std::uint8_t>(route.size())};
    msg.insert(msg.end(), route.begin(), route.end());
  }
  msg.insert(msg.end(), body.begin(), body.end());
  SendPackage(4, msg);
}

void TestPeer::Kick() { SendPackage(5); }

void TestPeer::CloseClient() {
  std::promise<void> done;
  asio::post(io_, [&] {
    asio::error_code ignored;
    if (client_) {
      client_->shutdown(asio::socket_base::shutdown_both, ignored);
      client_->close(ignored);
    }
    done.set_value();
  });
  done.get_future().wait();
}

std::vector<PeerPackage> TestPeer::Received() const {
  std::lock_guard g(lock_);
  return received_;
}

std::vector<PeerMessage> TestPeer::Messages() const {
  std::lock_guard g(lock_);
  std::vector<PeerMessage> out;
  for (auto& p : received_)
    if (p.type == 4)
      if (auto m = ParseClientMessage(p.body, codes_)) out.push_back(*m);
  return out;
}

int TestPeer::Connections() const {
  std::lock_guard g(lock_);
  return connections_;
}

int TestPeer::ClosedConnections() const {
  std::lock_guard g(lock_);
  return closed_;
}

bool TestPeer::WaitForClosed(int count, int maxMs) const {
  std::unique_lock g(lock_);
  return changed_.wait_for(g, std::chrono::milliseconds(maxMs), [&] { return closed_ >= count; });
}

bool TestPeer::WaitFor(const std::function<bool(const std::vector<PeerPackage>&)>& pred,
                       int maxMs) const {
  std::unique_lock g(lock_);
  return changed_.wait_for(g, std::chrono::milliseconds(maxMs), [&] { return pred(received_); });
}

bool TestPeer::WaitForType(int type, std::size_t count, int maxMs) const {
  return WaitFor(
      [&](const std::vector<PeerPackage>& all) {
        std::size_t n = 0;
        for (auto& p : all) n += p.type == type;
        return n >= count;
      },
      maxMs);
}

}  // namespace NetTest
