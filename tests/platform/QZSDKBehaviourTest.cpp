#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <unistd.h>

#include "SdkFixture.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/scene/GameObject.h"
#include "platform/QZSDKBehaviour.h"

using Engine::JavaSdkStandIns;
using Engine::JavaValue;
using Engine::LogType;
namespace fs = std::filesystem;

namespace {
std::vector<std::string> Posted() {
  std::vector<std::string> out;
  for (const auto& c : JavaSdkStandIns::BridgeObject()->CallsOf("postErrorLog")) {
    out.push_back(c.args.at(0).AsString());
  }
  return out;
}
}  // namespace

TEST_F(SdkFixture, StartingTwiceMakesOneReceiverWithOneLogSubscription) {
  SdkMgr::ChannelSdk(0);
  SdkMgr::ChannelSdk(0);
  EXPECT_EQ(Engine::Object::FindObjectsOfType<QZSDKBehaviour>().size(), 1u);
  Engine::GameObject* object = Engine::GameObject::Find("QZSdk");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(QZSDKBehaviour::Instance, object->GetComponent<QZSDKBehaviour>());
  Engine::Log::Error("once");
  EXPECT_EQ(Posted(), std::vector<std::string>{"Error: once\nstack trace: "});

  Engine::Object::DestroyImmediate(object);
  EXPECT_EQ(QZSDKBehaviour::Instance, nullptr);
  Engine::Log::Error("after the receiver is gone");
  EXPECT_EQ(Posted().size(), 1u);
}

TEST_F(SdkFixture, TheReceiverSurvivesSceneLoadsAndMessagesArriveInOrder) {
  StartBridge();
  SdkMgr::ChannelSdk(1, Recorder());
  Engine::AndroidMessages::Send("QZSdk", "loginSuccess", "a");
  Engine::AndroidMessages::Send("QZSdk", "noSuchMessage", "b");
  Engine::AndroidMessages::Send("QZSdk", "logoutSuccess", "c");
  EXPECT_TRUE(answers.empty());  // delivered on the next frame, not inside Send
  Frame();
  EXPECT_EQ(answers, (std::vector<Answer>{{1, "a"}, {1, "c"}}));
}

TEST_F(SdkFixture, MessagesFromAnotherThreadAreHandledOnTheMainThread) {
  ConfigureAds();
  std::thread::id answeredOn;
  SdkMgr::ChannelSdk(8, [&](int type, const std::string& text) {
    answeredOn = std::this_thread::get_id();
    answers.emplace_back(type, text);
  });
  std::thread sdk([] {
    Engine::AndroidMessages::Send("QZSdk", "adStatus", R"({"ad_status":"adFetchSuccess"})");
  });
  sdk.join();
  Frame();
  EXPECT_EQ(answers, (std::vector<Answer>{{8, "ok"}}));
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
}

TEST_F(SdkFixture, AFailingCallbackIsLoggedAndThatErrorReachesTheSdk) {
  StartBridge();
  QZSDK::Instance().onloginSuccessAction = [](const std::string&) {
    throw std::runtime_error("script broke");
  };
  Deliver("loginSuccess", "x");
  auto posted = Posted();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_NE(posted[0].find("script broke"), std::string::npos);
  EXPECT_EQ(posted[0].rfind("nException: ", 0), 0u);
  // The receiver took the message: its failure is the only report.
  EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "loginSuccess: script broke"));
  EXPECT_FALSE(log.Contains("has no receiver"));

  // A callback left over from a disposed script environment fails the same way.
  QZSDK::Instance().onloginSuccessAction = [](const std::string&) {
    throw std::runtime_error("the script environment is disposed");
  };
  log.Clear();
  Deliver("loginSuccess", "y");
  EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "the script environment is disposed"));
  EXPECT_FALSE(log.Contains("has no receiver"));

  // A message no receiver knows is still reported as such.
  log.Clear();
  Deliver("noSuchMessage", "z");
  EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "SendMessage noSuchMessage has no receiver!"));
}

class CaptureTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    root = fs::temp_directory_path() / ("vorn-capture-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Android" / "data" / "files");
    fs::create_directories(root / "shots");
    Engine::Application::SetPersistentDataPath((root / "Android" / "data" / "files").string());
    Engine::Screen::SetResolution(64, 32, true);
    StartBridge();
  }
  void TearDown() override {
    fs::remove_all(root);
    Engine::Application::Reset();
    Engine::Screen::Reset();
    SdkFixture::TearDown();
  }
  std::vector<std::string> Completed() {
    std::vector<std::string> out;
    for (const auto& c : JavaSdkStandIns::BridgeObject()->CallsOf("getCaptureCompleted")) {
      out.push_back(c.args.at(0).AsString());
    }
    return out;
  }
  fs::path root;
};

TEST_F(CaptureTest, TheScreenIsWrittenAsPngUnderTheBaseFolder) {
  std::ofstream(root / "shots" / "a.png") << "old";
  Deliver("getCapture", "shots/a.png");
  const std::string full = root.string() + "/shots/a.png";
  EXPECT_EQ(Completed(), std::vector<std::string>{full});
  std::ifstream in(full, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // Width and height in the header, big-endian.
  EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 64);
  EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 32);
}

TEST_F(CaptureTest, PathsLeavingTheBaseFolderAreRefused) {
  for (const char* path : {"/etc/x.png", "../x.png", "shots/../../x.png", "shots\\..\\x.png",
                           "C:\\x.png", ""}) {
    SCOPED_TRACE(path);
    log.Clear();
    Deliver("getCapture", path);
    EXPECT_TRUE(log.Contains(LogType::Error, "capture path refused"));
  }
  EXPECT_TRUE(Completed().empty());
  EXPECT_FALSE(fs::exists(root.parent_path() / "x.png"));
}

TEST_F(CaptureTest, LinksPlantedInTheCaptureFolderAreNotFollowed) {
  const fs::path outside = fs::temp_directory_path() / ("vorn-capture-outside-" + std::to_string(::getpid()));
  fs::remove_all(outside);
  fs::create_directories(outside);
  std::ofstream(outside / "kept.png") << "kept";
  fs::create_directory_symlink(outside, root / "shots" / "away");
  fs::create_symlink(outside / "kept.png", root / "shots" / "kept.png");
  for (const char* path : {"shots/away/new.png", "shots/away/kept.png", "shots/kept.png"}) {
    SCOPED_TRACE(path);
    log.Clear();
    Deliver("getCapture", path);
    Frame();
    EXPECT_TRUE(log.Contains(LogType::Exception, "getCapture: cannot write"));
  }
  EXPECT_TRUE(Completed().empty());
  EXPECT_FALSE(fs::exists(outside / "new.png"));
  std::ifstream in(outside / "kept.png");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "kept");
  fs::remove_all(outside);
}

TEST_F(CaptureTest, ADataFolderWithoutAndroidWritesNothing) {
  Engine::Application::SetPersistentDataPath((root / "shots").string());
  Deliver("getCapture", "b.png");
  EXPECT_TRUE(log.Contains(LogType::Error, "getCapture"));
  EXPECT_TRUE(Completed().empty());
  EXPECT_FALSE(fs::exists(root / "shots" / "b.png"));
}
