#pragma once
// The built-in configuration, packaged with the engine's built-in resources under
// "config/game.config" (a JSON object whose keys are the field names). The host reads only
// IsScriptDebug, PosDistance and DeltaTime, and takes the update folder from StoragePath.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// One selectable server of the configuration; read by no host code.
class ServeItem {
 public:
  ServeItem() = default;
  ServeItem(std::string iPName, std::string addIP, std::int32_t addPort)
      : name(std::move(iPName)), ip(std::move(addIP)), port(addPort) {}

  std::string name;
  std::string ip;
  std::int32_t port = 0;
  std::string pkgName;
  std::string sdkDir;
  std::string define;
  std::string parentChannel;
  std::string productName;

  static std::shared_ptr<ServeItem> FromJson(const nlohmann::json& object);
};

class GameConfig {
 public:
  std::string Server;
  std::string Host;
  std::int32_t Port = 0;
  std::vector<std::shared_ptr<ServeItem>> AllIP;
  std::int32_t SendTimeout = 0;
  bool EnableHotUpdate = false;
  std::uint32_t MainVersion = 0;
  std::uint32_t SubVersion = 0;
  std::uint32_t UpdateVersion = 0;
  std::string ResUrl;
  std::string DownloadUrl;
  float PosDistance = 0;
  float DeltaTime = 0;
  bool IsScriptDebug = false;
  bool disableLog = false;
  std::string androidBuglyID;
  std::string iosBuglyID;
  std::string wechatAppID;
  std::string androidUmengID;
  std::string iosUmengID;

  // Loaded on first use from the built-in resources; null (and tried again on the next
  // read) while the resource is missing or damaged, a damaged one with an error line.
  static std::shared_ptr<GameConfig> Ins();
  // Forgets the loaded asset so that the next read loads it again.
  static void Unload();

  std::string DisplayVersion() const;
  std::string StoragePath() const;
  void OnBeginGUI() {}

  static std::shared_ptr<GameConfig> FromJsonText(std::string_view text);
};
