#include "core/VornSettings.h"

#include <stdexcept>

#include "engine/core/BoundedJson.h"
#include "core/JsonFields.h"
#include "engine/app/Application.h"
#include "foundation/Encrypt.h"
#include "foundation/FileUtils.h"
#include "platform/SdkMgr.h"

namespace {
std::shared_ptr<VornSettings>& Stored() {
  static std::shared_ptr<VornSettings> settings;
  return settings;
}
}  // namespace

std::shared_ptr<VornSettings> VornSettings::FromJsonText(const std::string& text) {
  using JsonFields::Read;
  const auto object = Engine::BoundedJson::Parse(text);
  JsonFields::RequireObject(object, "game.config");
  auto s = std::make_shared<VornSettings>();
  Read(object, "Host", s->Host);
  Read(object, "Port", s->Port);
  Read(object, "ID", s->ID);
  Read(object, "SendTimeout", s->SendTimeout);
  Read(object, "EnableHotUpdate", s->EnableHotUpdate);
  Read(object, "MainVersion", s->MainVersion);
  Read(object, "SubVersion", s->SubVersion);
  Read(object, "UpdateVersion", s->UpdateVersion);
  Read(object, "ResUrl", s->ResUrl);
  Read(object, "PosDistance", s->PosDistance);
  Read(object, "DeltaTime", s->DeltaTime);
  Read(object, "IsScriptDebug", s->IsScriptDebug);
  Read(object, "disableLog", s->disableLog);
  Read(object, "androidBuglyID", s->androidBuglyID);
  Read(object, "iosBuglyID", s->iosBuglyID);
  Read(object, "wechatAppID", s->wechatAppID);
  Read(object, "androidUmengID", s->androidUmengID);
  Read(object, "iosUmengID", s->iosUmengID);
  Read(object, "Channel", s->Channel);
  Read(object, "parentChannel", s->parentChannel);
  Read(object, "DownloadUrl", s->DownloadUrl);
  Read(object, "servers", s->servers);
  Read(object, "pkg", s->pkg);
  return s;
}

std::shared_ptr<VornSettings> VornSettings::Ins() {
  auto& stored = Stored();
  if (stored) return stored;
  auto& files = FileUtils::Ins();
  OptBytes bytes = files.getBytes(files.streamingAssetsPath + "/game.config");
  if (!bytes) return nullptr;
  OptBytes plain = Encrypt().AESDecrypt(*bytes);
  if (!plain) throw std::runtime_error("game.config could not be decrypted");
  stored = FromJsonText(ToText(*plain));
  SdkMgr::CustomizeEvent(203, SdkMgr::GetCustomizeEventObj("getServerInfo", 10005));
  return stored;
}

void VornSettings::Ins(std::shared_ptr<VornSettings> settings) { Stored() = std::move(settings); }

std::string VornSettings::DisplayVersion() const {
  return std::to_string(MainVersion) + "." + std::to_string(SubVersion) + "." + std::to_string(UpdateVersion);
}

std::string VornSettings::StoragePath() const { return Engine::Application::persistentDataPath() + "/update/"; }
