#pragma once
// A version record: the update server's version file, and the accepted and pending records
// the device keeps (JSON text, whatever their file name says).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/AssetItem.h"
#include "assets/IUpdate.h"
#include "core/ServerData.h"

namespace VersionCtrl {

class Version {
 public:
  std::string packageUrl;
  std::string big;
  std::uint32_t updateVersion = 0;
  std::uint32_t mainVersion = 0;
  std::uint32_t subVersion = 0;
  std::string verifyVersion;
  std::shared_ptr<ServerData> verifyServer;
  // Absent in a constructed record; Init gives an empty list.
  std::optional<std::vector<std::string>> his;
  std::map<std::string, AssetItem> assets;
  std::vector<std::shared_ptr<ServerData>> servers;
  IUpdate update;

  void Init() { his.emplace(); }
  std::string DisplayVersion() const;
  // "packageUrl:P,version:1.2.3,his:[1.2.1,1.2.3]" for log lines.
  std::string ToString() const;

  // The largest version record read, from the update server or from the device: a record
  // lists a few versions and servers, so 1 MiB leaves ample room.
  static constexpr std::size_t kMaxBytes = 1u << 20;

  // Raises the JSON reader's error for text that is not such an object, nested deeper than
  // the reader allows, or longer than kMaxBytes.
  static Version FromJson(const std::string& text);
  // Nothing for a missing, empty or malformed file.
  static std::optional<Version> FromUrl(const std::string& path);
  // All eleven keys in declaration order.
  std::string ToJson() const;

  // Server names become folder names and addresses: a history entry must be a dotted version
  // and a package path a plain relative name. Raises std::invalid_argument otherwise.
  void CheckSafeNames() const;
  static bool IsSafeRelativePath(const std::string& path);

};

}  // namespace VersionCtrl
