#pragma once
// Developer console: sends the engine's main-thread log lines as datagrams to a desktop tool on
// this machine (127.0.0.1:10000) and runs the text commands the tool sends back to local port
// 10001. Nothing in the host starts it; a build may call Init.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/log/Log.h"

namespace Vorn::Debug {

class Console {
 public:
  using Command = std::function<void(const std::vector<std::string>& args)>;

  static bool is_OpenDebug;
  static std::string m_UDPServerURL;
  static std::string m_UDPServerPort;
  static Engine::LogType m_LastLogType;
  static std::map<std::string, Command> GMDict;

  static void Init();
  // When the socket cannot be made (its reply port taken), that is logged once and nothing is
  // sent until Shutdown.
  static void SendUDP(const std::string& sendString);
  static void AsyncReceive();
  static void PraseReceive(const std::string& strs);
  static void CreateGameObject(const std::vector<std::string>& args);
  static void SwitchWindow(const std::vector<std::string>& args);
  static void RunPythonConsole();
  // Closes the socket, ends the tool's process if one was started, and unsubscribes.
  static void Shutdown();

 private:
  static void OnLog(const std::string& text, const std::string& stack, Engine::LogType type);
};

}  // namespace Vorn::Debug
