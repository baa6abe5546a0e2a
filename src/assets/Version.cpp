/*
 * Turns version records into JSON text and back, and checks the names in them. FromJson limits the
 * length, parses, then reads key by key; FromUrl wraps it for files and turns a failure into an
 * empty result. ToJson writes the keys in a fixed order, which the ordered JSON type keeps.
 * Reading does not check names: CheckSafeNames is a separate step for the caller, to be run before
 * versions or package paths from a record are used as folders or addresses.
 */
#include "assets/Version.h"

#include <stdexcept>

#include "engine/core/BoundedJson.h"
#include "core/JsonFields.h"
#include "foundation/FileUtils.h"
#include "foundation/VersionNumber.h"

namespace VersionCtrl {
namespace {

using JsonFields::json;
using Ordered = nlohmann::ordered_json;

// Empty texts are written as null, as the records on the device have them.
Ordered Text(const std::string& s) { return s.empty() ? Ordered(nullptr) : Ordered(s); }

// Treats a missing key and an explicit null alike. The pointer leads into the given object and is
// valid only as long as that object lives.
const json* Present(const json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// The present flag comes from the reading itself, not from a key, and ToJson does not write it.
AssetItem ReadItem(const json& j) {
  JsonFields::RequireObject(j, "an asset entry");
  AssetItem item;
  JsonFields::Read(j, "path", item.path);
  JsonFields::Read(j, "md5", item.md5);
  JsonFields::Read(j, "size", item.size);
  item.present = true;
  return item;
}

// An absent or null rewards key leaves the optional unset, while an empty list sets it to an empty
// one. ToJson keeps the two apart as null and [].
IUpdate ReadUpdate(const json& j) {
  JsonFields::RequireObject(j, "the update notice");
  IUpdate u;
  if (const json* rewards = Present(j, "rewards")) {
    if (!rewards->is_array()) JsonFields::Misfit("rewards", *rewards, "list");
    u.rewards.emplace();
    for (const auto& r : *rewards) {
      IReward reward;
      // A null entry still adds a default reward, so the count and the positions stay those of the
      // record.
      if (!r.is_null()) {
        JsonFields::RequireObject(r, "a reward");
        JsonFields::Read(r, "type", reward.type);
        JsonFields::Read(r, "num", reward.num);
      }
      u.rewards->push_back(reward);
    }
  }
  if (const json* tips = Present(j, "tips")) JsonFields::Convert("tips", *tips, u.tips.emplace());
  return u;
}

// A null server is written as null, so the servers list keeps its length. Only key and host turn
// into null when empty; the name is written as it stands.
Ordered ServerJson(const std::shared_ptr<ServerData>& s) {
  if (!s) return nullptr;
  Ordered j = Ordered::object();
  j["key"] = Text(s->key);
  j["name"] = s->name;
  j["host"] = Text(s->host);
  j["port"] = s->port;
  j["id"] = s->id;
  return j;
}

}  // namespace

std::string Version::DisplayVersion() const {
  return VersionNumber(mainVersion, subVersion, updateVersion).ToString();
}

std::string Version::ToString() const {
  std::string list;
  if (his) {
    for (size_t i = 0; i < his->size(); ++i) list += (i ? "," : "") + (*his)[i];
  }
  return "packageUrl:" + packageUrl + ",version:" + DisplayVersion() + ",his:[" + list + "]";
}

Version Version::FromJson(const std::string& text) {
  // The length is checked before parsing, so an oversized text is never parsed. Exactly 1048576
  // bytes still pass.
  if (text.size() > kMaxBytes)
    throw std::length_error("the version record has " + std::to_string(text.size()) + " bytes, more than the " +
                            std::to_string(kMaxBytes) + " a record may have");
  const json j = Engine::BoundedJson::Parse(text);
  JsonFields::RequireObject(j, "a version record");
  Version v;
  JsonFields::Read(j, "packageUrl", v.packageUrl);
  JsonFields::Read(j, "big", v.big);
  JsonFields::Read(j, "updateVersion", v.updateVersion);
  JsonFields::Read(j, "mainVersion", v.mainVersion);
  JsonFields::Read(j, "subVersion", v.subVersion);
  JsonFields::Read(j, "verifyVersion", v.verifyVersion);
  if (const json* server = Present(j, "verifyServer")) v.verifyServer = ServerData::FromJson(*server);
  if (const json* his = Present(j, "his")) JsonFields::Convert("his", *his, v.his.emplace());
  if (const json* assets = Present(j, "assets")) {
    JsonFields::RequireObject(*assets, "the assets of a version record");
    // Null entries are dropped here, so they do not come back when the record is written again.
    for (const auto& [key, value] : assets->items())
      if (!value.is_null()) v.assets[key] = ReadItem(value);
  }
  JsonFields::Read(j, "servers", v.servers);
  if (const json* update = Present(j, "update")) v.update = ReadUpdate(*update);
  return v;
}

std::optional<Version> Version::FromUrl(const std::string& path) {
  auto text = FileUtils::Ins().getString(path);
  if (!text || text->empty()) return std::nullopt;
  try {
    return FromJson(*text);
  } catch (const std::exception&) {
    // Malformed, overlong and missing files all end as the same empty result, so the caller cannot
    // tell them apart.
    return std::nullopt;
  }
}

std::string Version::ToJson() const {
  Ordered assetsJson = Ordered::object();
  // The map sorts its keys as text, not as version numbers: "1.10.0" is written before "1.2.0".
  for (const auto& [key, item] : assets)
    assetsJson[key] = {{"path", Text(item.path)}, {"md5", Text(item.md5)}, {"size", item.size}};
  Ordered serversJson = Ordered::array();
  for (const auto& s : servers) serversJson.push_back(ServerJson(s));
  Ordered updateJson = Ordered::object();
  if (update.rewards) {
    Ordered rewards = Ordered::array();
    for (const auto& r : *update.rewards) rewards.push_back({{"type", r.type}, {"num", r.num}});
    updateJson["rewards"] = rewards;
  } else {
    updateJson["rewards"] = nullptr;
  }
  updateJson["tips"] = update.tips ? Ordered(*update.tips) : Ordered(nullptr);

  Ordered j = Ordered::object();
  j["packageUrl"] = Text(packageUrl);
  j["big"] = Text(big);
  j["updateVersion"] = updateVersion;
  j["mainVersion"] = mainVersion;
  j["subVersion"] = subVersion;
  j["verifyVersion"] = Text(verifyVersion);
  j["verifyServer"] = ServerJson(verifyServer);
  j["his"] = his ? Ordered(*his) : Ordered(nullptr);
  j["assets"] = assetsJson;
  j["servers"] = serversJson;
  j["update"] = updateJson;
  return j.dump();
}

bool Version::IsSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos) return false;
  if (path.find(':') != std::string::npos || path.find('\0') != std::string::npos) return false;
  size_t start = 0;
  for (;;) {
    // Takes one part per round. "a/b.zip" gives "a", then "b.zip" with no slash left, and passes.
    // "a/" gives "a", then an empty part, and fails, as do "a//b" and "a/../b".
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Stops at the first bad entry. An absent history passes, but an asset with an empty path does
// not, since an empty path is refused.
void Version::CheckSafeNames() const {
  if (his) {
    for (const auto& v : *his)
      if (!VersionNumber::TryParse(v)) throw std::invalid_argument("unsafe version name in the record: \"" + v + "\"");
  }
  for (const auto& [key, item] : assets) {
    if (!VersionNumber::TryParse(key)) throw std::invalid_argument("unsafe version name in the record: \"" + key + "\"");
    if (!IsSafeRelativePath(item.path))
      throw std::invalid_argument("unsafe package path in the record: \"" + item.path + "\"");
  }
}

}  // namespace VersionCtrl
