/*
 * Turns the packaged JSON configuration into typed objects and keeps one shared instance. Ins
 * registers FromJsonText as the reader for GameConfig, loads through Resources and stores the
 * result until Unload.
 */
#include "core/GameConfig.h"

#include "engine/core/BoundedJson.h"
#include "core/JsonFields.h"
#include "engine/app/Application.h"
#include "engine/resources/Resources.h"
#include "foundation/VersionNumber.h"

#include <mutex>

namespace {
// Returns a reference, so Ins and Unload work on the same pointer.
std::shared_ptr<GameConfig>& Stored() {
  static std::shared_ptr<GameConfig> config;
  return config;
}
}  // namespace

std::shared_ptr<ServeItem> ServeItem::FromJson(const nlohmann::json& object) {
  using JsonFields::Read;
  JsonFields::RequireObject(object, "ServeItem");
  auto item = std::make_shared<ServeItem>();
  Read(object, "name", item->name);
  Read(object, "ip", item->ip);
  Read(object, "port", item->port);
  Read(object, "pkgName", item->pkgName);
  Read(object, "sdkDir", item->sdkDir);
  Read(object, "define", item->define);
  Read(object, "parentChannel", item->parentChannel);
  Read(object, "productName", item->productName);
  return item;
}

// The key strings are the file format. A new field needs its own Read line here, or it keeps the
// default from the class.
std::shared_ptr<GameConfig> GameConfig::FromJsonText(std::string_view text) {
  using JsonFields::Read;
  const auto object = Engine::BoundedJson::Parse(text);
  JsonFields::RequireObject(object, "config/game.config");
  auto c = std::make_shared<GameConfig>();
  Read(object, "Server", c->Server);
  Read(object, "Host", c->Host);
  Read(object, "Port", c->Port);
  Read(object, "AllIP", c->AllIP);
  Read(object, "SendTimeout", c->SendTimeout);
  Read(object, "EnableHotUpdate", c->EnableHotUpdate);
  Read(object, "MainVersion", c->MainVersion);
  Read(object, "SubVersion", c->SubVersion);
  Read(object, "UpdateVersion", c->UpdateVersion);
  Read(object, "ResUrl", c->ResUrl);
  Read(object, "DownloadUrl", c->DownloadUrl);
  Read(object, "PosDistance", c->PosDistance);
  Read(object, "DeltaTime", c->DeltaTime);
  Read(object, "IsScriptDebug", c->IsScriptDebug);
  Read(object, "disableLog", c->disableLog);
  Read(object, "androidBuglyID", c->androidBuglyID);
  Read(object, "iosBuglyID", c->iosBuglyID);
  Read(object, "wechatAppID", c->wechatAppID);
  Read(object, "androidUmengID", c->androidUmengID);
  Read(object, "iosUmengID", c->iosUmengID);
  return c;
}

std::shared_ptr<GameConfig> GameConfig::Ins() {
  auto& stored = Stored();
  if (stored) return stored;
  static std::once_flag registered;
  // The reader has to be in place before the Load below asks for a GameConfig. The once flag keeps
  // an Ins that follows Unload from registering it again.
  std::call_once(registered, [] {
    Engine::Resources::RegisterReader<GameConfig>([](std::string_view text) { return FromJsonText(text); });
  });
  stored = Engine::Resources::Load<GameConfig>("config/game.config");
  return stored;
}

// Drops only the stored reference: a caller that still holds the shared pointer keeps a valid
// object.
void GameConfig::Unload() { Stored().reset(); }

std::string GameConfig::DisplayVersion() const {
  return VersionNumber(MainVersion, SubVersion, UpdateVersion).ToString();
}

// The result ends in a slash, so relative names can be appended directly.
std::string GameConfig::StoragePath() const { return Engine::Application::persistentDataPath() + "/update/"; }
