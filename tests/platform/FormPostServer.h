#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for POST tests: records every request (target,
// headers, body) and answers each path with a preset status and body. One request per
// connection.
#include <sys/socket.h>

#include <asio.hpp>
#include <atomic>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestSupport {

class FormPostServer {
 public:
  struct Request {
    std::string method, target, path, query;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
  };
  struct Reply {
    int status = 200;
    std::string body;
  };
  using Section = std::pair<std::string, std::string>;

  FormPostServer() {
    Tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(Tcp::acceptor::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen();
    port_ = acceptor_.local_endpoint().port();
    thread_ = std::thread([this] { AcceptLoop(); });
  }
  ~FormPostServer() {
    stopping_ = true;
    ::shutdown(acceptor_.native_handle(), SHUT_RDWR);
    thread_.join();
    asio::error_code ec;
    acceptor_.close(ec);
  }

  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void Answer(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  std::vector<Request> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

  // The named sections of a multipart/form-data body, in order.
  static std::vector<Section> Sections(const Request& request) {
    std::vector<Section> out;
    auto type = request.headers.count("content-type") ? request.headers.at("content-type") : "";
    auto b = type.find("boundary=");
    if (type.rfind("multipart/form-data", 0) != 0 || b == std::string::npos) return out;
    const std::string boundary = "--" + type.substr(b + 9);
    const std::string& body = request.body;
    std::size_t pos = body.find(boundary);
    while (pos != std::string::npos) {
      pos += boundary.size();
      if (body.compare(pos, 2, "--") == 0) break;
      std::size_t headEnd = body.find("\r\n\r\n", pos);
      std::size_t next = body.find("\r\n" + boundary, headEnd);
      if (headEnd == std::string::npos || next == std::string::npos) break;
      std::string head = body.substr(pos, headEnd - pos);
      auto n = head.find("name=\"");
      std::string name = n == std::string::npos ? "" : head.substr(n + 6, head.find('"', n + 6) - n - 6);
      out.emplace_back(name, body.substr(headEnd + 4, next - headEnd - 4));
      pos = next + 2;
    }
    return out;
  }

 private:
  using Tcp = asio::ip::tcp;

  void AcceptLoop() {
    while (!stopping_) {
      Tcp::socket socket(io_);
      asio::error_code ec;
      acceptor_.accept(socket, ec);
      if (ec || stopping_) return;
      Serve(socket);
    }
  }

  void Serve(Tcp::socket& socket) {
    asio::error_code ec;
    std::string data;
    char buffer[4096];
    std::size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
      std::size_t n = socket.read_some(asio::buffer(buffer), ec);
      if (ec) return;
      data.append(buffer, n);
    }
    Request request;
    std::string head = data.substr(0, headEnd);
    std::size_t lineEnd = head.find("\r\n");
    std::string line = head.substr(0, lineEnd);
    request.method = line.substr(0, line.find(' '));
    request.target = line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
    auto q = request.target.find('?');
    request.path = request.target.substr(0, q);
    request.query = q == std::string::npos ? "" : request.target.substr(q + 1);
    std::size_t start = lineEnd + 2;
    while (start < head.size() && lineEnd != std::string::npos) {
      std::size_t end = head.find("\r\n", start);
      std::string header = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
      auto colon = header.find(':');
      if (colon != std::string::npos) {
        std::string name = header.substr(0, colon);
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        request.headers[name] = header.substr(header.find_first_not_of(' ', colon + 1));
      }
      if (end == std::string::npos) break;
      start = end + 2;
    }
    std::size_t length = request.headers.count("content-length")
                             ? std::stoul(request.headers.at("content-length"))
                             : 0;
    request.body = data.substr(headEnd + 4);
    while (request.body.size() < length) {
      std::size_t n = socket.read_some(asio::buffer(buffer), ec);
      if (ec) return;
      request.body.append(buffer, n);
    }
    Reply reply{404, "not found"};
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      if (auto it = replies_.find(request.path); it != replies_.end()) reply = it->second;
    }
    std::string answer = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Type: application/json\r\n" +
                         "Content-Length: " + std::to_string(reply.body.size()) +
                         "\r\nConnection: close\r\n\r\n" + reply.body;
    asio::write(socket, asio::buffer(answer), ec);
    socket.shutdown(Tcp::socket::shutdown_both, ec);
  }

  asio::io_context io_;
  Tcp::acceptor acceptor_{io_};
  std::uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::map<std::string, Reply> replies_;
  std::vector<Request> requests_;
};

}  // namespace TestSupport
