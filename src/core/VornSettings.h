#pragma once
// The settings record: the decrypted JSON of the packaged "game.config", loaded on its first
// read. Its public fields are exactly the keys of the file. It is never written back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/ServerData.h"
#include "foundation/RecordFields.h"

class VornSettings {
 public:
  std::string Host;
  std::int32_t Port = 0;
  std::int32_t ID = 0;
  std::int32_t SendTimeout = 0;
  bool EnableHotUpdate = false;
  std::uint32_t MainVersion = 0;
  std::uint32_t SubVersion = 0;
  std::uint32_t UpdateVersion = 0;
  std::string ResUrl;
  double PosDistance = 0;
  double DeltaTime = 0;
  bool IsScriptDebug = false;
  bool disableLog = false;
  std::string androidBuglyID;
  std::string iosBuglyID;
  std::string wechatAppID;
  std::string androidUmengID;
  std::string iosUmengID;
  std::string Channel;
  std::string parentChannel;
  std::string DownloadUrl;
  std::vector<std::shared_ptr<ServerData>> servers;
  std::string pkg;

  // Not a key of the file: set by the version check, handed to the root module's init.
  bool isVerify = false;

  // The keys of the file, each with its field: read from here, bound to the scripts from here
  // and checked by the packer from here.
  static constexpr auto Fields() {
    using S = VornSettings;
    return std::tuple(Field("Host", &S::Host), Field("Port", &S::Port), Field("ID", &S::ID),
                      Field("SendTimeout", &S::SendTimeout), Field("EnableHotUpdate", &S::EnableHotUpdate),
                      Field("MainVersion", &S::MainVersion), Field("SubVersion", &S::SubVersion),
                      Field("UpdateVersion", &S::UpdateVersion), Field("ResUrl", &S::ResUrl),
                      Field("PosDistance", &S::PosDistance), Field("DeltaTime", &S::DeltaTime),
                      Field("IsScriptDebug", &S::IsScriptDebug), Field("disableLog", &S::disableLog),
                      Field("androidBuglyID", &S::androidBuglyID), Field("iosBuglyID", &S::iosBuglyID),
                      Field("wechatAppID", &S::wechatAppID), Field("androidUmengID", &S::androidUmengID),
                      Field("iosUmengID", &S::iosUmengID), Field("Channel", &S::Channel),
                      Field("parentChannel", &S::parentChannel), Field("DownloadUrl", &S::DownloadUrl),
                      Field("servers", &S::servers), Field("pkg", &S::pkg));
  }

  // The record, loaded and decrypted on the first read; null while the file is missing.
  // A file that cannot be decrypted or read as a record raises; nothing is stored then.
  static std::shared_ptr<VornSettings> Ins();
  // Stores the given record; null makes the next read load the file again.
  static void Ins(std::shared_ptr<VornSettings> settings);

  // "{MainVersion}.{SubVersion}.{UpdateVersion}".
  std::string DisplayVersion() const;
  // The root of the downloaded update versions: the writable folder + "/update/".
  std::string StoragePath() const;

  // Maps a decrypted settings text onto a new record.
  static std::shared_ptr<VornSettings> FromJsonText(const std::string& text);
};
