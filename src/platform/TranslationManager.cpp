/*
 * Sends translation and detection requests over HTTP and reports each outcome twice, to a callback
 * and as the task's value. TranslateText and DetectText go through Reported, which keeps the text
 * and tells the static script callback; the Do methods build the form and pick the reader for the
 * reply, and Request sends, logs and reads. Address and key sit in one mutex-guarded Service,
 * filled by SetService or from the environment.
 */
#include "platform/TranslationManager.h"

#include <cctype>
#include <cstdlib>
#include <mutex>
#include <stdexcept>

#include <curl/curl.h>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "engine/http/HttpPost.h"
#include "engine/log/Log.h"

using Engine::Log;
using Engine::Http::FormSection;
using Engine::Http::HttpPost;
using Engine::Http::PostRequest;
using Engine::Http::PostResult;

TranslationManager::ResultCallback TranslationManager::onTrasnslateCallBack;
TranslationManager::ResultCallback TranslationManager::onDetectCallBack;

namespace {

struct Service {
  std::mutex mutex;
  // Set once the settings are decided, even when the environment gave nothing, so later changes of
  // the variables are ignored until ClearService resets it.
  bool loaded = false;
  std::string endpoint;
  std::string key;
};

Service& service() {
  static Service s;
  return s;
}

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Keeps characters such as & in the key from ending the parameter: a&b becomes a%26b. The escaped
// buffer is curl's, so it is copied and then given back with curl_free.
std::string QueryEscape(const std::string& text) {
  char* escaped = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
  if (!escaped) throw std::bad_alloc();
  std::string out(escaped);
  curl_free(escaped);
  return out;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Takes a lower-case host without its port. The numeric form needs digits and exactly three dots,
// so 127.1 is refused, and so is a domain name that merely begins with 127.
bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.') {
      ++dots;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      return false;
    }
  }
  return dots == 3;
}

// The key travels in the address, so it goes out over TLS only; plain http is left to the
// loopback host, where local services (and tests) answer.
bool SafeEndpoint(const std::string& endpoint) {
  const std::string lower = Lower(endpoint);
  if (lower.rfind("https://", 0) == 0) return true;
  if (lower.rfind("http://", 0) != 0) return false;
  // With no separator after the host, find_first_of gives npos and substr takes the rest. From
  // localhost:8080/x the authority is localhost:8080 and the host localhost.
  std::string authority = lower.substr(7, lower.find_first_of("/?#", 7) - 7);
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  std::string host = authority;
  if (host.front() == '[') {
    // A bracketed IPv6 host contains colons itself, so it is cut after the bracket; with no
    // closing bracket npos + 1 is 0 and the host comes out empty, hence refused.
    host = host.substr(0, host.find(']') + 1);
  } else {
    host = host.substr(0, host.find(':'));
  }
  return IsLoopbackHost(host);
}

// The address carries the key: it is built here and handed to the request only. Without a
// usable service, `error` says why.
std::optional<std::string> Address(const std::string& path, std::string& error) {
  auto& s = service();
  // Held so that endpoint and key come from the same setting; the lock ends with this function,
  // before the request is awaited.
  std::lock_guard lock(s.mutex);
  if (!s.loaded) {
    s.loaded = true;
    s.endpoint = EnvOrEmpty("VORN_TRANSLATION_ENDPOINT");
    s.key = EnvOrEmpty("VORN_TRANSLATION_KEY");
  }
  if (s.endpoint.empty() || s.key.empty()) {
    error = "the translation service is not configured";
    return std::nullopt;
  }
  if (!SafeEndpoint(s.endpoint)) {
    error = "the translation service address " + s.endpoint +
            " is refused: the key is sent over https only (plain http only to the loopback host)";
    return std::nullopt;
  }
  // The paths begin with a slash, so trailing ones are dropped to avoid a double slash.
  std::string base = s.endpoint;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + path + "?key=" + QueryEscape(s.key);
}

const FormSection kContentType{"Content-Type", "application/json; charset=utf-8"};

using Reader = std::string (*)(const std::string& body);

std::string ReadTranslation(const std::string& body) {
  auto reply = Engine::BoundedJson::Parse(body);
  return reply.at("data").at("translations").at(0).at("translatedText").get<std::string>();
}

// Detections are a list of lists, hence the two indexes:
// {"data":{"detections":[[{"language":"en"}]]}} gives en. A missing field or a wrong kind throws,
// and Request catches it.
std::string ReadDetection(const std::string& body) {
  auto reply = Engine::BoundedJson::Parse(body);
  return reply.at("data").at("detections").at(0).at(0).at("language").get<std::string>();
}

// One request and its report: (false, "") on a failed request or an unreadable reply, and
// also when the report itself fails on success.
Engine::Task<> Request(std::string path, std::vector<FormSection> form, Reader read,
                       TranslationManager::Report callback) {
  PostResult result;
  auto url = Address(path, result.error);
  if (url) {
    // Built apart from the co_await: temporaries inside that expression are not safe with
    // every compiler.
    PostRequest request{*url, std::move(form)};
    Engine::Task<PostResult> sending = HttpPost::SendAsync(std::move(request));
    result = co_await sending;
  }
  if (!result.ok()) {
    Log::Error("HTTP error: " + result.error);
    callback(false, "");
    co_return;
  }
  try {
    callback(true, read(result.text));
  } catch (const std::exception& e) {
    Log::Error(std::string("Error parsing JSON: ") + e.what());
    callback(false, "");
  }
}

// The callback is held by reference across the wait, so it must outlive the task, as the static
// members do; one assigned meanwhile is the one called. The text sits in shared storage because
// copies of the report write to it.
Engine::Task<std::string> Reported(std::function<Engine::Task<>(TranslationManager::Report)> start,
                                   const TranslationManager::ResultCallback& scriptCallback) {
  auto result = std::make_shared<std::string>();
  TranslationManager::Report report = [result, &scriptCallback](bool success, const std::string& text) {
    if (success) *result = text;
    if (scriptCallback) scriptCallback(success ? 1 : 0, text);
  };
  Engine::Task<> running = start(std::move(report));
  co_await running;
  co_return *result;
}

}  // namespace

Engine::Task<std::string> TranslationManager::TranslateText(std::string targetLanguage,
                                                            std::string sourceText,
                                                            std::optional<std::string> sourceLanguage) {
  return Reported(
      [=](Report report) { return DoTranslateText(targetLanguage, sourceText, report, sourceLanguage); },
      onTrasnslateCallBack);
}

Engine::Task<std::string> TranslationManager::DetectText(std::string sourceText) {
  return Reported([=](Report report) { return DoDetectText(sourceText, report); }, onDetectCallBack);
}

Engine::Task<> TranslationManager::DoTranslateText(std::string targetLanguage, std::string sourceText,
                                                   Report callback,
                                                   std::optional<std::string> sourceLanguage) {
  std::vector<FormSection> form{kContentType,
                                {"target", std::move(targetLanguage)},
                                {"format", "text"},
                                {"q", std::move(sourceText)}};
  // An empty source language counts as none given: the field is left out.
  if (sourceLanguage && !sourceLanguage->empty()) form.push_back({"source", *sourceLanguage});
  return Request("/language/translate/v2", std::move(form), ReadTranslation, std::move(callback));
}

Engine::Task<> TranslationManager::DoDetectText(std::string sourceText, Report callback) {
  return Request("/language/translate/v2/detect", {kContentType, {"q", std::move(sourceText)}},
                 ReadDetection, std::move(callback));
}

void TranslationManager::SetService(std::string endpoint, std::string key) {
  auto& s = service();
  std::lock_guard lock(s.mutex);
  s.loaded = true;
  s.endpoint = std::move(endpoint);
  s.key = std::move(key);
}

void TranslationManager::ClearService() {
  auto& s = service();
  std::lock_guard lock(s.mutex);
  s.loaded = false;
  s.endpoint.clear();
  s.key.clear();
}
