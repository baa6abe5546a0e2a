#include "engine/http/HttpPost.h"

#include <curl/curl.h>

#include <memory>

#include "engine/task/MainThreadQueue.h"
#include "engine/task/TaskCompletionSource.h"
#include "engine/task/ThreadPool.h"

namespace Engine::Http {

namespace {

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  static_cast<std::string*>(user)->append(data, size * count);
  return size * count;
}

PostResult::Outcome OutcomeOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return PostResult::Outcome::ConnectionError;
    default:
      return PostResult::Outcome::DataProcessingError;
  }
}

}  // namespace

PostResult HttpPost::Perform(const PostRequest& request) {
  static CurlGlobal global;
  PostResult result;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.error = "Cannot create the request";
    return result;
  }
  std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(curl.get()), curl_mime_free);
  for (const auto& section : request.form) {
    curl_mimepart* part = curl_mime_addpart(mime.get());
    curl_mime_name(part, section.name.c_str());
    curl_mime_data(part, section.value.data(), section.value.size());
  }
  char errorBuffer[CURL_ERROR_SIZE] = {0};
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &result.text);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
  // A "100 Continue" round trip only slows small forms down.
  curl_slist* headers = curl_slist_append(nullptr, "Expect:");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);

  CURLcode code = curl_easy_perform(c);
  curl_slist_free_all(headers);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
  if (code != CURLE_OK) {
    result.outcome = OutcomeOf(code);
    // The error buffer names the host at most; the address with its query never goes in.
    result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
    return result;
  }
  if (result.status >= 400) {
    result.outcome = PostResult::Outcome::ProtocolError;
    result.error = "HTTP/1.1 " + std::to_string(result.status);
    return result;
  }
  result.outcome = PostResult::Outcome::Success;
  return result;
}

void HttpPost::Send(PostRequest request, Completion done) {
  ThreadPool::Post([request = std::move(request), done = std::move(done)]() mutable {
    auto result = std::make_shared<PostResult>(Perform(request));
    MainThreadQueue::Post([result, done = std::move(done)] { done(*result); });
  });
}

Task<PostResult> HttpPost::SendAsync(PostRequest request) {
  TaskCompletionSource<PostResult> source;
  Send(std::move(request), [source](const PostResult& result) mutable { source.TrySetResult(result); });
  return source.task();
}

}  // namespace Engine::Http
