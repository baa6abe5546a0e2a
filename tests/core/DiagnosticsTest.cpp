// The log file, the frame counter and the developer console.
#include <gtest/gtest.h>

#include <asio.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <regex>
#include <thread>

#include "core/Console.h"
#include "core/FPSCounter.h"
#include "core/WriteLog.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/task/MainThreadQueue.h"

namespace {

namespace fs = std::filesystem;

class DiagnosticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    clock = std::make_shared<Engine::ManualClock>();
    Engine::Time::SetClock(clock);
    Engine::Application::Reset();
    data = fs::temp_directory_path() / ("vorn-diag-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    Engine::Application::SetDataPath(data.string());
  }
  void TearDown() override {
    Engine::Reset();
    Engine::Time::SetClock(std::make_shared<Engine::RealClock>());
    fs::remove_all(data);
  }
  void Frame(double seconds = 1.0 / 60) {
    clock->Advance(seconds);
    Engine::step(static_cast<float>(seconds));
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  std::shared_ptr<Engine::ManualClock> clock;
  fs::path data;
};

TEST_F(DiagnosticsTest, LogFileIsNamedByItsStartAndClosedByControlS) {
  auto* go = Engine::GameObject::Create("logger");
  go->AddComponent<WriteLog>();
  Frame();  // Start opens the file
  std::string path = WriteLog::CurrentPath();
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(std::regex_match(fs::path(path).filename().string(),
                               std::regex(R"(\d{4}-\d\d-\d\d_\d\d_\d\d_\d\d_Log\.txt)")));
  EXPECT_EQ(fs::path(path).parent_path(), data / "Log");

  Engine::Log::Info("first line");
  std::thread([] { Engine::Log::Info("from a worker"); }).join();  // not the main thread: not written
  Engine::Log::Write(Engine::LogType::Warning, "careful", "at here");

  Engine::Input::PressKey(Engine::KeyCode::LeftControl);
  Engine::Input::PressKey(Engine::KeyCode::S);
  Frame();
  Engine::Input::ReleaseKey(Engine::KeyCode::S);
  Frame();  // S released while Control is held: the file closes
  EXPECT_TRUE(WriteLog::CurrentPath().empty());
  Engine::Log::Info("after closing");
  Engine::Input::PressKey(Engine::KeyCode::S);
  Frame();
  Engine::Input::ReleaseKey(Engine::KeyCode::S);
  Frame();  // a second Control+S does nothing more
  Engine::Object::DestroyImmediate(go);

  std::string text = Read(path);
  const std::regex entry(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d 【(\w+)】【([^】]*)】:([^\n]*)\n\n)");
  std::vector<std::string> lines;
  for (std::sregex_iterator it(text.begin(), text.end(), entry), end; it != end; ++it)
    lines.push_back((*it)[1].str() + "|" + (*it)[2].str() + "|" + (*it)[3].str());
  EXPECT_EQ(lines, (std::vector<std::string>{"Log||first line", "Warning|at here|careful", "Error||日志写入结束"}));
}

TEST_F(DiagnosticsTest, ASecondLogFileOfTheSameSecondAppends) {
  for (const char* line : {"one", "two"}) {
    auto* go = Engine::GameObject::Create("logger");
    go->AddComponent<WriteLog>();
    Frame();
    Engine::Log::Info(line);
    Engine::Object::DestroyImmediate(go);  // destruction closes the file
    EXPECT_TRUE(WriteLog::CurrentPath().empty());
  }
  // Both starts usually fall within one second and so name the same file: nothing is lost
  // either way.
  std::vector<fs::path> files(fs::directory_iterator(data / "Log"), {});
  std::sort(files.begin(), files.end());  // names are start times
  std::string all;
  for (auto& f : files) all += Read(f);
  auto one = all.find(":one\n\n"), two = all.find(":two\n\n");
  ASSERT_NE(one, std::string::npos);
  ASSERT_NE(two, std::string::npos);
  EXPECT_LT(one, two);
}

TEST_F(DiagnosticsTest, FrameCounterShowsTheMeanRateOfEachSecond) {
  Engine::Screen::SetResolution(1080, 1920, false);
  auto* go = Engine::GameObject::Create("fps");
  auto* fps = go->AddComponent<FPSCounter>();
  Frame(0.1);  // Start samples the clock; its first Update runs next frame
  for (int i = 0; i < 9; ++i) Frame(0.1);
  EXPECT_FLOAT_EQ(fps->fps, 15);  // not a whole second yet
  Frame(0.25);  // 1/0.1 nine times and 1/0.25 once, over ten frames
  EXPECT_NEAR(fps->fps, (9 * 10.0f + 4.0f) / 10, 1e-3);
  ASSERT_FALSE(Engine::Gui::Labels().empty());
  const auto& label = Engine::Gui::Labels().back();
  EXPECT_EQ(label.text, "FPS:9");
  EXPECT_FLOAT_EQ(label.position.x, 1080 - 150);
  EXPECT_FLOAT_EQ(label.position.y, 50);
  EXPECT_EQ(label.style.fontSize, 30);
}

// The desktop tool's side of the console: a socket on 127.0.0.1:10000.
class Tool {
 public:
  // The console's ports are fixed, and other test runs on this machine may hold them for a
  // moment: wait (boundedly) until they are free.
  Tool() : socket_(io_) {
    const asio::ip::udp::endpoint tool(asio::ip::address_v4::loopback(), 10000);
    const asio::ip::udp::endpoint console(asio::ip::address_v4::loopback(), 10001);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (;;) {
      asio::error_code ec;
      asio::ip::udp::socket probe(io_);
      probe.open(asio::ip::udp::v4(), ec);
      if (!ec) probe.bind(console, ec);
      probe.close();
      if (!ec) {
        socket_.open(asio::ip::udp::v4(), ec);
        if (!ec) socket_.bind(tool, ec);
        if (!ec) break;
        socket_.close();
      }
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the console's ports stay taken");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    socket_.non_blocking(true);
  }
  // Datagrams received so far, waiting a little for the ones in flight.
  std::vector<std::string> Drain() {
    std::vector<std::string> out;
    // Generous waits: a loaded machine may be slow to hand the datagrams over.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    while (std::chrono::steady_clock::now() < deadline) {
      std::array<char, 65536> buf;
      asio::ip::udp::endpoint from;
      asio::error_code ec;
      std::size_t n = socket_.receive_from(asio::buffer(buf), from, 0, ec);
      if (!ec) {
        out.emplace_back(buf.data(), n);
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    }
    return out;
  }
  void Send(const std::string& text) { SendFrom(socket_, text); }
  void SendFrom(asio::ip::udp::socket& s, const std::string& text) {
    s.send_to(asio::buffer(text), asio::ip::udp::endpoint(asio::ip::address_v4::loopback(), 10001));
  }
  asio::io_context io_;
  asio::ip::udp::socket socket_;
};

// Runs main-thread work until `done` holds or a bounded wait ends.
template <class F>
bool PumpUntil(F done) {
  for (int i = 0; i < 2500 && !done(); ++i) {
    Engine::MainThreadQueue::Drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return done();
}

// One test, so the fixed ports are used by one process at a time.
TEST_F(DiagnosticsTest, ConsoleSendsLogLinesAndRunsCommands) {
  using Vorn::Debug::Console;
  Tool tool;
  Console::m_LastLogType = Engine::LogType::Error;
  Console::Init();

  Engine::Log::Info("one");
  Engine::Log::Info("two\nlines");
  Engine::Log::Write(Engine::LogType::Warning, "warn", "stack a\nstack b");
  auto lines = tool.Drain();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "#3");
  EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\[\d\d:\d\d:\d\d\] one)"))) << lines[1];
  EXPECT_TRUE(lines[2].ends_with("] two\n\t  lines")) << lines[2];
  EXPECT_EQ(lines[3], "#2");
  EXPECT_TRUE(lines[4].ends_with("] warn"));
  EXPECT_EQ(lines[5], "stack a\n\t  stack b");

  tool.Send("#CreateGameObject");
  ASSERT_TRUE(PumpUntil([] { return Engine::GameObject::Find("default") != nullptr; }));
  tool.Send("#CreateGameObject hero");
  ASSERT_TRUE(PumpUntil([] { return Engine::GameObject::Find("hero") != nullptr; }));

  Engine::LogCapture capture;
  tool.Send("CreateGameObject stray");
  tool.Send("#Nope");
  ASSERT_TRUE(PumpUntil([&] { return capture.Contains("未定义的GM函数：#Nope"); }));
  EXPECT_TRUE(capture.Contains(Engine::LogType::Error, "无法解析的GM指令：CreateGameObject stray"));

  // Only the tool's own endpoint may send commands.
  asio::ip::udp::socket stranger(tool.io_, asio::ip::udp::endpoint(asio::ip::address_v4::loopback(), 0));
  tool.SendFrom(stranger, "#CreateGameObject intruder");
  tool.Send("#SwitchWindow");
  tool.Send("#CreateGameObject marker");
  ASSERT_TRUE(PumpUntil([] { return Engine::GameObject::Find("marker") != nullptr; }));
  EXPECT_EQ(Engine::GameObject::Find("intruder"), nullptr);

  Console::Shutdown();
  tool.Drain();
  Engine::Log::Info("after shutdown");
  EXPECT_TRUE(tool.Drain().empty());

  // With its reply port taken the console says so once, not for every line it would send.
  {
    asio::ip::udp::socket blocker(tool.io_, asio::ip::udp::endpoint(asio::ip::address_v4::loopback(), 10001));
    Engine::LogCapture taken;
    Console::Init();
    Engine::Log::Info("first");
    Engine::Log::Warning("second");
    Engine::Log::Error("third");
    int binds = 0;
    for (const auto& message : taken.Messages()) binds += message.find("console: cannot bind") != std::string::npos;
    EXPECT_EQ(binds, 1);
    Console::Shutdown();
  }
  // Once the port is free again, the console works after it was shut down.
  Console::Init();
  Engine::Log::Info("back");
  auto back = tool.Drain();
  ASSERT_FALSE(back.empty());
  EXPECT_TRUE(back.back().ends_with("] back")) << back.back();
  Console::Shutdown();
}

}  // namespace
