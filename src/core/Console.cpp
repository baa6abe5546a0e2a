/*
 * Mirrors log lines to a UDP tool and runs the commands it sends back. Init subscribes OnLog,
 * which sends through SendUDP; the first send builds the Link, starts its I/O thread and arms a
 * receive. Each datagram is posted to the main thread, where the next receive is armed before
 * PraseReceive looks the command up in GMDict. Shutdown raises m_Generation, so that steps still
 * queued from the old socket drop out.
 */
#include "core/Console.h"

#include <asio.hpp>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "core/LocalTimeText.h"
#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/task/MainThreadQueue.h"

extern char** environ;

namespace Vorn::Debug {
namespace {

constexpr unsigned short kLocalPort = 10001;

// The socket lives with an I/O context run on its own thread; receive continuations are
// handed to the main thread.
struct Link {
  // Declared first and so destroyed last: the work guard and the socket both refer to it.
  asio::io_context io;
  asio::executor_work_guard<asio::io_context::executor_type> work{asio::make_work_guard(io)};
  asio::ip::udp::socket socket{io};
  asio::ip::udp::endpoint tool;
  asio::ip::udp::endpoint sender;
  // Larger than the biggest UDP payload over IPv4 (65507 bytes), so a datagram is not cut short.
  std::array<char, 65536> buffer{};
  std::thread thread;

  // Stopping the context makes run() return, which lets the join finish. The join has to come
  // before the members are destroyed, because the thread still uses io and the buffer until then.
  ~Link() {
    asio::error_code ignored;
    socket.close(ignored);
    work.reset();
    io.stop();
    if (thread.joinable()) thread.join();
  }
};

std::unique_ptr<Link> m_UDPClient;
// Tells a receive handed to the main thread whether its socket is still the current one.
unsigned m_Generation = 0;
int m_LogCallback = 0;
// 0 while no tool process is recorded. Guarded by m_ProcessMutex, since RunPythonConsole sets it
// from a detached thread.
pid_t m_ChildProcess = 0;
std::mutex m_ProcessMutex;
// Sending a line may itself log (a failed send); such lines are not sent again.
bool m_Sending = false;
// Set when the socket could not be made (the reply port taken, a bad tool address): that is
// said once, and nothing is sent until the console is shut down and used again.
bool m_LinkFailed = false;

bool IsWindowsDesktop() {
  auto p = Engine::Application::platform();
  return p == Engine::RuntimePlatform::WindowsPlayer || p == Engine::RuntimePlatform::WindowsEditor;
}

// Adds a tab and two blanks after each newline, so that continuation lines stand out from the
// start of an entry.
std::string Indent(const std::string& text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '\n') out += "\t  ";
  }
  return out;
}

// Cuts at each single blank and keeps empty pieces: "a  b" with two blanks gives "a", "" and "b".
// Even empty text gives one piece, so the caller may take front() without a check.
std::vector<std::string> SplitBlanks(const std::string& text) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    std::size_t blank = text.find(' ', start);
    pieces.push_back(text.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  return pieces;
}

}  // namespace

bool Console::is_OpenDebug = true;
std::string Console::m_UDPServerURL = "127.0.0.1";
std::string Console::m_UDPServerPort = "10000";
Engine::LogType Console::m_LastLogType = Engine::LogType::Error;
std::map<std::string, Console::Command> Console::GMDict = {
    {"#CreateGameObject", &Console::CreateGameObject},
    {"#SwitchWindow", &Console::SwitchWindow},
};

void Console::Init() {
  if (!is_OpenDebug) return;
  if (IsWindowsDesktop()) {
    std::lock_guard lock(m_ProcessMutex);
    // RunPythonConsole tests m_ChildProcess again under the same mutex, so two quick calls of Init
    // still start one tool.
    if (m_ChildProcess == 0) std::thread(&Console::RunPythonConsole).detach();
  }
  if (m_LogCallback == 0) m_LogCallback = Engine::Log::AddMainThreadHandler(&Console::OnLog);
}

void Console::OnLog(const std::string& text, const std::string& stack, Engine::LogType type) {
  if (m_Sending) return;
  // A "#<number>" marker goes out only when the type changes. m_LastLogType starts as Error, so a
  // first line of that type has no marker before it.
  if (type != m_LastLogType) {
    m_LastLogType = type;
    SendUDP("#" + std::to_string(static_cast<int>(type)));
  }
  SendUDP("[" + LocalClockText() + "] " + Indent(text));
  if (type != Engine::LogType::Log) SendUDP(Indent(stack));
}

void Console::SendUDP(const std::string& sendString) {
  m_Sending = true;
  // Clears the flag on the early returns and on an exception too; a flag left set would silence
  // OnLog from then on.
  struct Done {
    ~Done() { m_Sending = false; }
  } done;
  asio::error_code ec;
  if (!m_UDPClient) {
    if (m_LinkFailed) return;
    auto link = std::make_unique<Link>();
    auto address = asio::ip::make_address(m_UDPServerURL, ec);
    int port = 0;
    // stoi throws on text that is no number. The exception is turned into ec, so that a bad port
    // and a bad address share one report.
    try {
      port = std::stoi(m_UDPServerPort);
    } catch (const std::exception&) {
      ec = asio::error::invalid_argument;
    }
    if (ec) {
      m_LinkFailed = true;
      Engine::Log::Error("console: bad tool address " + m_UDPServerURL + ":" + m_UDPServerPort +
                         "; the console sends nothing");
      return;
    }
    link->tool = asio::ip::udp::endpoint(address, static_cast<unsigned short>(port));
    link->socket.open(asio::ip::udp::v4(), ec);
    if (!ec) link->socket.bind({asio::ip::address_v4::loopback(), kLocalPort}, ec);
    if (ec) {
      m_LinkFailed = true;
      Engine::Log::Error("console: cannot bind 127.0.0.1:" + std::to_string(kLocalPort) + ": " + ec.message() +
                         "; the console sends nothing");
      return;
    }
    // The link becomes current only once its socket is bound. On the failure paths above the local
    // link is destroyed with its thread not yet started.
    m_UDPClient = std::move(link);
    // The work guard keeps run() from returning before AsyncReceive has queued the first receive.
    m_UDPClient->thread = std::thread([io = &m_UDPClient->io] { io->run(); });
    AsyncReceive();
  }
  m_UDPClient->socket.send_to(asio::buffer(sendString), m_UDPClient->tool, 0, ec);
  if (ec) Engine::Log::Error("console: send failed: " + ec.message());
}

// Arms one receive. Its completion runs on the I/O thread and copies the text out, and the buffer
// is reused only when the posted step arms the next receive. The raw link pointer holds in the
// handler because ~Link joins that thread first.
void Console::AsyncReceive() {
  if (!m_UDPClient) return;
  Link* link = m_UDPClient.get();
  const unsigned generation = m_Generation;
  link->socket.async_receive_from(
      asio::buffer(link->buffer), link->sender, [link, generation](const asio::error_code& ec, std::size_t size) {
        if (ec == asio::error::operation_aborted || !link->socket.is_open()) return;  // closed: stop for good
        // An error other than a close gives empty text: no command runs, but the posted step still
        // arms the next receive.
        std::string text = ec ? std::string() : std::string(link->buffer.data(), size);
        // Only the tool at the configured endpoint may send commands.
        bool fromTool = !ec && link->sender == link->tool;
        Engine::MainThreadQueue::Post([generation, text = std::move(text), fromTool] {
          if (!m_UDPClient || generation != m_Generation) return;  // shut down meanwhile
          AsyncReceive();
          if (fromTool && !text.empty()) PraseReceive(text);
        });
      });
}

// The first piece, with its '#', is the key into GMDict. The command gets all pieces, so its own
// arguments start at index 1: "#CreateGameObject Box" makes an object named "Box".
void Console::PraseReceive(const std::string& strs) {
  if (strs.empty() || strs.front() != '#') {
    Engine::Log::Error("无法解析的GM指令：" + strs);
    return;
  }
  auto pieces = SplitBlanks(strs);
  auto it = GMDict.find(pieces.front());
  if (it == GMDict.end()) {
    Engine::Log::Error("未定义的GM函数：" + pieces.front());
    return;
  }
  it->second(pieces);
}

void Console::CreateGameObject(const std::vector<std::string>& args) {
  std::string name = args.size() > 1 ? args[1] : "default";
  Engine::GameObject::Create(name);
  Engine::Log::Info("Create ok " + name);
}

void Console::SwitchWindow(const std::vector<std::string>&) {}

void Console::RunPythonConsole() {
  std::lock_guard lock(m_ProcessMutex);
  if (m_ChildProcess != 0) return;
  std::string script = std::filesystem::current_path().string() + "/Tools/DebugTool.py";
  // Started directly, never through a shell: the path and the port are arguments, not a command.
  std::vector<char*> argv = {script.data(), m_UDPServerPort.data(), nullptr};
  pid_t pid = 0;
  // posix_spawn returns 0 on success; after a failure m_ChildProcess stays 0 and a later Init
  // tries again.
  if (posix_spawn(&pid, script.c_str(), nullptr, nullptr, argv.data(), environ) == 0) m_ChildProcess = pid;
}

void Console::Shutdown() {
  // Dropping the link joins the I/O thread, so no more receives are posted by the time the
  // generation is raised below.
  m_UDPClient.reset();
  m_LinkFailed = false;
  ++m_Generation;
  {
    std::lock_guard lock(m_ProcessMutex);
    if (m_ChildProcess != 0) {
      ::kill(m_ChildProcess, SIGKILL);
      ::waitpid(m_ChildProcess, nullptr, WNOHANG);
      m_ChildProcess = 0;
    }
  }
  if (is_OpenDebug && m_LogCallback != 0) {
    Engine::Log::RemoveMainThreadHandler(m_LogCallback);
    m_LogCallback = 0;
  }
}

}  // namespace Vorn::Debug
