#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "FormPostServer.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "platform/TranslationManager.h"

using Engine::LogType;
using TestSupport::FormPostServer;
using Sections = std::vector<FormPostServer::Section>;

namespace {

constexpr const char* kKey = "AIzaTestKey-0123456789abcdefghijklmnopq";

class TranslationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TranslationManager::SetService(server.Base(), kKey);
    TranslationManager::onTrasnslateCallBack = [this](int ok, const std::string& text) {
      reports.emplace_back(ok, text);
    };
    TranslationManager::onDetectCallBack = TranslationManager::onTrasnslateCallBack;
  }
  void TearDown() override {
    TranslationManager::onTrasnslateCallBack = nullptr;
    TranslationManager::onDetectCallBack = nullptr;
    TranslationManager::ClearService();
    // No line may show the key.
    for (const auto& line : log.Messages()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  }

  std::string Await(const Engine::Task<std::string>& task) {
    for (int i = 0; i < 5000 && !task.IsCompleted(); ++i) {
      Engine::step(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(task.IsCompleted());
    return task.IsCompleted() ? task.Result() : "<pending>";
  }

  FormPostServer server;
  Engine::LogCapture log;
  std::vector<std::pair<int, std::string>> reports;
};

const Sections kHead{{"Content-Type", "application/json; charset=utf-8"}};

}  // namespace

TEST_F(TranslationTest, TranslationSendsItsFormAndYieldsTheText) {
  server.Answer("/language/translate/v2",
                {200, R"({"data":{"translations":[{"translatedText":"Bonjour","detectedSourceLanguage":"en"}]}})"});
  struct Case {
    std::optional<std::string> source;
    Sections extra;
  };
  const Case cases[] = {
      {std::nullopt, {}},
      {std::string(""), {}},
      {std::string("en"), {{"source", "en"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source.value_or("<none>"));
    reports.clear();
    std::size_t before = server.Requests().size();
    EXPECT_EQ(Await(TranslationManager::TranslateText("fr", "Hello", c.source)), "Bonjour");
    EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{{1, "Bonjour"}}));
    auto request = server.Requests().at(before);
    EXPECT_EQ(request.path, "/language/translate/v2");
    EXPECT_EQ(request.query, std::string("key=") + kKey);
    Sections expected = kHead;
    expected.insert(expected.end(), {{"target", "fr"}, {"format", "text"}, {"q", "Hello"}});
    expected.insert(expected.end(), c.extra.begin(), c.extra.end());
    EXPECT_EQ(FormPostServer::Sections(request), expected);
  }
}

TEST_F(TranslationTest, DetectionYieldsTheFirstLanguage) {
  server.Answer("/language/translate/v2/detect",
                {200, R"({"data":{"detections":[[{"language":"de","confidence":0.98,"isReliable":false}]]}})"});
  EXPECT_EQ(Await(TranslationManager::DetectText("Guten Tag")), "de");
  EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{{1, "de"}}));
  auto request = server.Requests().back();
  EXPECT_EQ(request.path, "/language/translate/v2/detect");
  Sections expected = kHead;
  expected.push_back({"q", "Guten Tag"});
  EXPECT_EQ(FormPostServer::Sections(request), expected);
}

TEST_F(TranslationTest, UnreadableRepliesAndFailedRequestsYieldEmpty) {
  struct Case {
    const char* name;
    FormPostServer::Reply reply;
    const char* logged;
  };
  const Case cases[] = {
      {"empty list", {200, R"({"data":{"translations":[]}})"}, "Error parsing JSON: "},
      {"no data", {200, R"({"error":{}})"}, "Error parsing JSON: "},
      {"not json", {200, "<html>"}, "Error parsing JSON: "},
      {"wrong kind", {200, R"({"data":{"translations":[{"translatedText":5}]}})"}, "Error parsing JSON: "},
      {"error status", {403, R"({"error":{"message":"bad key"}})"}, "HTTP error: HTTP/1.1 403"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reports.clear();
    log.Clear();
    server.Answer("/language/translate/v2", c.reply);
    EXPECT_EQ(Await(TranslationManager::TranslateText("fr", "Hello")), "");
    EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{{0, ""}}));
    EXPECT_TRUE(log.Contains(LogType::Error, c.logged));
  }
}

TEST_F(TranslationTest, WithoutAServiceTheRequestFailsWithoutSending) {
  TranslationManager::ClearService();
  EXPECT_EQ(Await(TranslationManager::DetectText("x")), "");
  EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{{0, ""}}));
  EXPECT_TRUE(log.Contains(LogType::Error, "HTTP error: "));
  EXPECT_TRUE(server.Requests().empty());
}

TEST_F(TranslationTest, PlainHttpIsRefusedForAnyHostButTheLoopbackOne) {
  for (const char* endpoint : {"http://translation.example.com", "HTTP://10.0.0.7:8080/",
                               "http://127.0.0.1.example.com", "http://127.0.0.1@example.com",
                               "translation.example.com", "ftp://translation.example.com", "http:///"}) {
    SCOPED_TRACE(endpoint);
    reports.clear();
    log.Clear();
    TranslationManager::SetService(endpoint, kKey);
    EXPECT_EQ(Await(TranslationManager::TranslateText("fr", "Hello")), "");
    EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{{0, ""}}));
    EXPECT_TRUE(log.Contains(LogType::Error, "is refused: the key is sent over https only"));
  }
  EXPECT_TRUE(server.Requests().empty());

  // The loopback host by name is still served over plain http.
  const std::string base = server.Base();
  TranslationManager::SetService("http://localhost" + base.substr(base.rfind(':')), kKey);
  server.Answer("/language/translate/v2", {200, R"({"data":{"translations":[{"translatedText":"Bonjour"}]}})"});
  EXPECT_EQ(Await(TranslationManager::TranslateText("fr", "Hello")), "Bonjour");
}

TEST_F(TranslationTest, ARaisingScriptCallbackIsToldAgainWithAFailure) {
  server.Answer("/language/translate/v2", {200, R"({"data":{"translations":[{"translatedText":"Hola"}]}})"});
  TranslationManager::onTrasnslateCallBack = [this](int ok, const std::string& text) {
    reports.emplace_back(ok, text);
    if (ok) throw std::runtime_error("script broke");
  };
  EXPECT_EQ(Await(TranslationManager::TranslateText("es", "Hello")), "Hola");
  EXPECT_EQ(reports, (std::vector<std::pair<int, std::string>>{{1, "Hola"}, {0, ""}}));
  EXPECT_TRUE(log.Contains(LogType::Error, "Error parsing JSON: script broke"));
}

TEST_F(TranslationTest, WithoutAScriptCallbackTheTaskAloneCarriesTheResult) {
  TranslationManager::onTrasnslateCallBack = nullptr;
  server.Answer("/language/translate/v2", {200, R"({"data":{"translations":[{"translatedText":"Ciao"}]}})"});
  auto first = TranslationManager::TranslateText("it", "Hi");
  auto second = TranslationManager::TranslateText("it", "Hi");  // overlapping calls
  EXPECT_EQ(Await(first), "Ciao");
  EXPECT_EQ(Await(second), "Ciao");
  EXPECT_TRUE(reports.empty());
}
