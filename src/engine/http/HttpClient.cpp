#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string_view>

#include "engine/log/Log.h"

namespace Engine::Http {
namespace {

using SteadyClock = std::chrono::steady_clock;

// How often the transfer loop wakes up to check the time-outs while nothing arrives.
constexpr int kPollMs = 20;

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char a = s[i], b = prefix[i];
    if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = static_cast<char>(b - 'A' + 'a');
    if (a != b) return false;
  }
  return true;
}

void WarnPlainHttp(const std::string& url) {
  if (!StartsWithNoCase(url, "http://")) return;
  std::string_view rest = std::string_view(url).substr(7);
  std::string host(rest.substr(0, rest.find('/')));
  static std::mutex mutex;
  static std::set<std::string> warned;
  std::lock_guard lock(mutex);
  if (warned.insert(host).second) {
    Log::Warning("plain http without transport security: " + host);
  }
}

struct Transfer {
  const GetRequest& request;
  const HttpClient::HeadHandler& onHead;
  const HttpClient::BodyHandler& onBody;
  GetResult result;
  ResponseHead pending;
  bool headDone = false;
  bool errorStatus = false;
  CURL* easy = nullptr;
  SteadyClock::time_point start = SteadyClock::now();
  SteadyClock::time_point lastActivity = start;

  static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->lastActivity = SteadyClock::now();
    std::string_view line(data, n);
    if (StartsWithNoCase(line, "HTTP/")) {
      t->pending = ResponseHead{};
      return n;
    }
    if (Trim(line).empty()) return t->EndOfHead() ? n : 0;
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    std::string_view name = Trim(line.substr(0, colon));
    std::string_view value = Trim(line.substr(colon + 1));
    if (name.size() == 14 && StartsWithNoCase(name, "content-length")) {
      char* end = nullptr;
      std::string text(value);
      long long v = std::strtoll(text.c_str(), &end, 10);
      if (end != text.c_str() && *end == '\0' && v >= 0) t->pending.contentLength = v;
    } else if (name.size() == 13 && StartsWithNoCase(name, "content-range")) {
      t->pending.contentRange = std::string(value);
    }
    return n;
  }

  // False stops the transfer.
  bool EndOfHead() {
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // Interim answers and redirects that curl follows are not the response we report.
    if (code / 100 == 1) return true;
    if (code / 100 == 3) {
      char* location = nullptr;
      curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &location);
      if (location != nullptr) return true;
    }
    pending.status = code;
    result.head = pending;
    result.answered = true;
    headDone = true;
    if (onHead && !onHead(result.head)) {
      result.stoppedByCaller = true;
      return false;
    }
    if (code >= 400) {
      errorStatus = true;
      return false;
    }
    return true;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    t->lastActivity = SteadyClock::now();
    if (t->errorStatus) return 0;
    if (t->onBody &&
        !t->onBody(std::span(reinterpret_cast<const std::uint8_t*>(data), n))) {
      t->result.stoppedByCaller = true;
      return 0;
    }
    return n;
  }

  // A time-out text when one has passed, else empty.
  std::string CheckTimeouts() const {
    const auto now = SteadyClock::now();
    auto ms = [&](SteadyClock::time_point from) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(now - from).count();
    };
    if (request.totalTimeoutMs > 0 && ms(start) > request.totalTimeoutMs)
      return "request timed out after " + std::to_string(request.totalTimeoutMs) + " ms";
    if (!headDone && request.responseTimeoutMs > 0 && ms(start) > request.responseTimeoutMs)
      return "no response within " + std::to_string(request.responseTimeoutMs) + " ms";
    if (headDone && request.readTimeoutMs > 0 && ms(lastActivity) > request.readTimeoutMs)
      return "read timed out after " + std::to_string(request.readTimeoutMs) + " ms";
    return {};
  }
};

}  // namespace

void HttpClient::Init() { GlobalInit(); }

HttpSession::HttpSession() {
  GlobalInit();
  multi_ = curl_multi_init();
  easy_ = curl_easy_init();
  // One server gets at most this many connections from one session.
  curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, 100L);
}

HttpSession::~HttpSession() {
  curl_easy_cleanup(static_cast<CURL*>(easy_));
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::optional<ContentRange> ParseContentRange(const std::string& value) {
  std::string_view v = Trim(value);
  if (!StartsWithNoCase(v, "bytes ")) return std::nullopt;
  v.remove_prefix(6);
  v = Trim(v);
  auto number = [](std::string_view s, std::int64_t& out) {
    if (s.empty() || s.size() > 18) return false;
    std::int64_t n = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    out = n;
    return true;
  };
  const auto dash = v.find('-');
  const auto slash = v.find('/');
  if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash)
    return std::nullopt;
  ContentRange r;
  if (!number(v.substr(0, dash), r.first)) return std::nullopt;
  if (!number(v.substr(dash + 1, slash - dash - 1), r.last)) return std::nullopt;
  std::string_view total = v.substr(slash + 1);
  if (total != "*" && !number(total, r.total)) return std::nullopt;
  if (r.last < r.first) return std::nullopt;
  return r;
}

GetResult HttpClient::Get(const GetRequest& request, const HeadHandler& onHead,
                          const BodyHandler& onBody, HttpSession* shared) {
  WarnPlainHttp(request.url);
  std::optional<HttpSession> own;
  HttpSession& session = shared ? *shared : own.emplace();
  CURL* easy = static_cast<CURL*>(session.easy_);
  CURLM* multi = static_cast<CURLM*>(session.multi_);
  curl_easy_reset(easy);
  Transfer t{request, onHead, onBody, {}, {}, false, false, easy};

  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // The body is handed on exactly as sent; content encodings would break range offsets.
  curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 65536L);
  if (request.responseTimeoutMs > 0)
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.responseTimeoutMs));
  std::string range;
  if (request.rangeFrom) {
    range = std::to_string(*request.rangeFrom) + "-";
    curl_easy_setopt(easy, CURLOPT_RANGE, range.c_str());
  }
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);

  curl_multi_add_handle(multi, easy);
  CURLcode code = CURLE_OK;
  bool finished = false;
  std::string timeout;
  while (!finished) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) {
        code = msg->data.result;
        finished = true;
      }
    }
    if (finished) break;
    timeout = t.CheckTimeouts();
    if (!timeout.empty()) break;
    curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }
  curl_multi_remove_handle(multi, easy);

  GetResult result = t.result;
  if (!timeout.empty()) {
    result.error = timeout;
  } else if (t.errorStatus) {
    result.error = "HTTP status " + std::to_string(result.head.status);
  } else if (result.stoppedByCaller) {
    result.error.clear();
  } else if (code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
  } else if (!result.answered) {
    result.error = "no response";
  } else {
    result.ok = true;
  }
  return result;
}

HttpClient::Whole HttpClient::GetWhole(const GetRequest& request, std::size_t maxBytes) {
  Whole whole;
  bool tooLarge = false;
  auto onHead = [&](const ResponseHead& head) {
    tooLarge = maxBytes > 0 && head.status < 400 && head.contentLength > 0 && static_cast<std::uint64_t>(head.contentLength) > maxBytes;
    return !tooLarge;
  };
  whole.result = Get(request, onHead, [&](std::span<const std::uint8_t> piece) {
    if (maxBytes > 0 && piece.size() > maxBytes - whole.body.size()) {
      tooLarge = true;
      return false;
    }
    whole.body.append(reinterpret_cast<const char*>(piece.data()), piece.size());
    return true;
  });
  if (tooLarge) {
    whole.result.ok = false;
    whole.result.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
  }
  if (!whole.result.ok) whole.body.clear();
  return whole;
}

}  // namespace Engine::Http
