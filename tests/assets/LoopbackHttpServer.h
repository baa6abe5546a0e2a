/*
 * An accept thread takes connections with blocking calls and gives each one a thread that reads
 * request heads and answers them from a map of shared strings. Files and faults may change while
 * requests run, so mutex_ guards the maps and the lists of hits, sockets and threads, and it is
 * released before anything is sent. A request is recorded first, then its fault is taken, then
 * status, range and body follow in that order. Stop wakes the waits and shuts the sockets down so
 * that the threads can be joined; the destructor calls it.
 */
#pragma once
// A small HTTP/1.1 file server on 127.0.0.1 for tests and benchmarks: serves in-memory files
// with byte ranges and keep-alive, and injects faults per path (error status, a dropped
// connection mid-file, 200 instead of 206, a slow answer, a body sent in slow pieces). One thread per connection.
#include <sys/socket.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class LoopbackHttpServer {
 public:
  struct Fault {
    int status = 0;             // answer with this status instead (404, 500 ...)
    bool ignoreRange = false;   // answer 200 with the whole file even when a range is asked
    // Counts bytes of the part being sent, not of the file: with a 100-byte file and a range from
    // 60, a value of 10 sends bytes 60 to 69 and closes. 0 sends the headers alone.
    std::int64_t dropAfter = -1;  // close the connection after this many body bytes
    int delayMs = 0;            // wait this long before the answer
    int trickleMs = 0;          // send the body in four pieces, waiting this long before each
    int times = -1;             // requests that get the fault; -1 for all
  };
  struct Hit {
    std::string path;
    std::optional<std::int64_t> rangeFrom;
  };

  LoopbackHttpServer() { Start(); }
  ~LoopbackHttpServer() { Stop(); }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // The key must equal the request target as sent, leading slash included. Replacing a file leaves
  // an answer in progress on the old body, since Answer holds its own shared pointer.
  void Put(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    files_[path] = std::make_shared<const std::string>(std::move(body));
  }
  void Remove(const std::string& path) {
    std::lock_guard lock(mutex_);
    files_.erase(path);
  }
  void SetFault(const std::string& path, Fault fault) {
    std::lock_guard lock(mutex_);
    faults_[path] = fault;
  }
  void ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
  }

  std::uint16_t Port() const { return port_; }
  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  std::vector<Hit> Hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
  }
  // Counts requests, not successes: a 404, a forced status and a dropped transfer are in the total
  // too.
  int Count(const std::string& path) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& h : hits_) n += h.path == path ? 1 : 0;
    return n;
  }
  // Connections accepted so far.
  int Connections() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(sockets_.size());
  }
  void ClearHits() {
    std::lock_guard lock(mutex_);
    hits_.clear();
  }

  // Only the first call does the work, so the destructor may follow an explicit call.
  void Stop() {
    if (stopping_.exchange(true)) return;
    stopCv_.notify_all();
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    // The accept thread must be gone before sockets_ is walked; a connection added later would
    // miss its shutdown.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> threads;
    {
      std::lock_guard lock(mutex_);
      for (auto& s : sockets_) ::shutdown(s->native_handle(), SHUT_RDWR);
      // The threads are joined outside the lock because Answer takes mutex_; holding it would
      // deadlock with a thread about to record a hit.
      threads.swap(threads_);
    }
    for (auto& t : threads) t.join();
    asio::error_code ec;
    acceptor_.close(ec);
  }

 private:
  using Tcp = asio::ip::tcp;

  void Start() {
    Tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(Tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    acceptThread_ = std::thread([this] { AcceptLoop(); });
  }

  void AcceptLoop() {
    while (!stopping_) {
      auto socket = std::make_shared<Tcp::socket>(io_);
      asio::error_code ec;
      acceptor_.accept(*socket, ec);
      if (ec || stopping_) return;
      socket->set_option(Tcp::no_delay(true), ec);
      std::lock_guard lock(mutex_);
      sockets_.push_back(socket);
      threads_.emplace_back([this, socket] { Serve(*socket); });
    }
  }

  // Takes the fault for a path, counting down its remaining uses.
  std::optional<Fault> TakeFault(const std::string& path) {
    // The caller must hold mutex_. With times at 2, two requests get the fault and the third finds
    // 0 and is served normally.
    auto it = faults_.find(path);
    if (it == faults_.end() || it->second.times == 0) return std::nullopt;
    Fault f = it->second;
    if (it->second.times > 0) --it->second.times;
    return f;
  }

  void Serve(Tcp::socket& socket) {
    asio::streambuf buffer;
    for (;;) {
      asio::error_code ec;
      asio::read_until(socket, buffer, "\r\n\r\n", ec);
      if (ec) return;
      std::string head(asio::buffers_begin(buffer.data()), asio::buffers_end(buffer.data()));
      const auto end = head.find("\r\n\r\n");
      // read_until may read past the blank line. Only the head is consumed, so the start of a
      // following request stays in the buffer for the next turn.
      head.resize(end + 4);
      buffer.consume(end + 4);
      if (!Answer(socket, head)) return;
    }
  }

  static std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }

  // False closes the connection.
  bool Answer(Tcp::socket& socket, const std::string& head) {
    const auto sp1 = head.find(' ');
    const auto sp2 = head.find(' ', sp1 + 1);
    std::string path = head.substr(sp1 + 1, sp2 - sp1 - 1);
    std::optional<std::int64_t> rangeFrom;
    const std::string lower = Lower(head);
    const auto r = lower.find("\r\nrange: bytes=");
    // 15 is the length of the searched text, line break included, and Lower keeps lengths, so the
    // offset fits head too. stoll stops at the dash: "bytes=100-199" gives 100, and the answer
    // runs to the end of the file.
    if (r != std::string::npos) rangeFrom = std::stoll(head.substr(r + 15));
    const bool close = lower.find("\r\nconnection: close") != std::string::npos;

    std::shared_ptr<const std::string> file;
    std::optional<Fault> fault;
    {
      std::lock_guard lock(mutex_);
      hits_.push_back({path, rangeFrom});
      auto it = files_.find(path);
      if (it != files_.end()) file = it->second;
      fault = TakeFault(path);
    }
    if (fault && fault->delayMs > 0) {
      std::unique_lock lock(mutex_);
      stopCv_.wait_for(lock, std::chrono::milliseconds(fault->delayMs), [&] { return stopping_.load(); });
      if (stopping_) return false;
    }

    const int forced = fault ? fault->status : 0;
    if (forced != 0 || !file) {
      const int status = forced != 0 ? forced : 404;
      return Send(socket, "HTTP/1.1 " + std::to_string(status) + " Error\r\nContent-Length: 0\r\n\r\n") &&
             !close;
    }
    const std::int64_t size = static_cast<std::int64_t>(file->size());
    std::int64_t from = 0;
    std::string response;
    if (rangeFrom && !(fault && fault->ignoreRange)) {
      if (*rangeFrom >= size) {
        return Send(socket, "HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" +
                                std::to_string(size) + "\r\nContent-Length: 0\r\n\r\n") && !close;
      }
      from = *rangeFrom;
      response = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(from) + "-" +
                 std::to_string(size - 1) + "/" + std::to_string(size) + "\r\n";
    } else {
      response = "HTTP/1.1 200 OK\r\n";
    }
    response += "Content-Length: " + std::to_string(size - from) + "\r\n\r\n";
    if (!Send(socket, response)) return false;

    std::int64_t count = size - from;
    // Content-Length has already promised the full count, so the client can tell a cut body from a
    // complete one.
    const bool drop = fault && fault->dropAfter >= 0 && fault->dropAfter < count;
    if (drop) count = fault->dropAfter;
    asio::error_code ec;
    const int pieces = fault && fault->trickleMs > 0 ? 4 : 1;
    for (int i = 0; i < pieces && !ec; ++i) {
      if (pieces > 1) {
        std::unique_lock lock(mutex_);
        stopCv_.wait_for(lock, std::chrono::milliseconds(fault->trickleMs), [&] { return stopping_.load(); });
        if (stopping_) return false;
      }
      // Both bounds come from the total, so rounding loses nothing: 10 bytes in four pieces go as
      // 2, 3, 2 and 3.
      const std::int64_t begin = count * i / pieces, end = count * (i + 1) / pieces;
      asio::write(socket, asio::buffer(file->data() + from + begin, static_cast<size_t>(end - begin)), ec);
    }
    if (ec || drop) {
      // sockets_ keeps the socket object alive after this thread ends, so the shutdown is what
      // shows the client the cut.
      socket.shutdown(Tcp::socket::shutdown_both, ec);
      return false;
    }
    return !close;
  }

  static bool Send(Tcp::socket& socket, const std::string& text) {
    asio::error_code ec;
    asio::write(socket, asio::buffer(text), ec);
    return !ec;
  }

  // Declared before the acceptor and the sockets, which are built on it, so it is destroyed after
  // them.
  asio::io_context io_;
  Tcp::acceptor acceptor_{io_};
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::condition_variable stopCv_;
  mutable std::mutex mutex_;
  std::map<std::string, std::shared_ptr<const std::string>> files_;
  std::map<std::string, Fault> faults_;
  std::vector<Hit> hits_;
  std::vector<std::shared_ptr<Tcp::socket>> sockets_;
  std::vector<std::thread> threads_;
  std::thread acceptThread_;
};

}  // namespace TestSupport
