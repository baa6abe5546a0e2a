/*
 * Keeps one shared settings record, read from a JSON file at first use and written back by Save.
 * Reading and writing walk the same field list, so both use the same keys. InitSearchPath turns
 * the record's accepted update versions into folders that come before the other search paths.
 */
#include "assets/Storage.h"

#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/BoundedJson.h"
#include "assets/Project.h"
#include "core/GameConfig.h"
#include "core/JsonFields.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "foundation/Debuger.h"
#include "foundation/FileUtils.h"
#include "foundation/VersionNumber.h"

namespace {

std::shared_ptr<Storage>& Stored() {
  // A local static is built at first use, so it does not depend on the order in which globals are
  // set up.
  static std::shared_ptr<Storage> ins;
  return ins;
}

VersionNumber PackagedVersion() {
  try {
    const auto p = VersionCtrl::Project::Packaged();
    return VersionNumber(p->mainVersion, p->subVersion, p->updateVersion);
  } catch (const std::exception& e) {
    Debuger::LogError("the packaged manifest cannot be read: " + std::string(e.what()));
    return VersionNumber(0, 0, 0);
  }
}

}  // namespace

std::string Storage::FilePath() { return Engine::Application::persistentDataPath() + "/data.bin"; }

std::shared_ptr<Storage> Storage::Ins() {
  // Load leaves a record in place whether or not the file could be used, so the result is not
  // null.
  if (!Stored()) Load();
  return Stored();
}

std::shared_ptr<Storage> Storage::FromJson(const std::string& text) {
  try {
    const auto j = Engine::BoundedJson::Parse(text);
    if (!j.is_object()) return nullptr;
    auto s = std::make_shared<Storage>();
    ForEachField(Fields(), [&](const auto& field) { JsonFields::Read(j, field.key, (*s).*field.member); });
    return s;
  } catch (const nlohmann::json::exception&) {
    return nullptr;
  }
}

std::string Storage::ToJson() const {
  nlohmann::ordered_json j;
  ForEachField(Fields(), [&](const auto& field) { j[field.key] = this->*field.member; });
  return j.dump();
}

void Storage::Load() {
  FileUtils& files = FileUtils::Ins();
  const std::string path = FilePath();
  if (files.isFileExist(path)) {
    if (auto text = files.getString(path)) {
      if (auto s = FromJson(*text)) {
        Stored() = s;
        return;
      }
    }
  }
  // Reached when the file is absent, unreadable or not a valid JSON object. Nothing is written
  // here; the file changes only with Save.
  auto fresh = std::make_shared<Storage>();
  fresh->language = std::string(Engine::ToString(Engine::Application::systemLanguage()));
  Stored() = fresh;
}

void Storage::Save() {
  if (!Stored()) return;
  FileUtils::Ins().writeString(FilePath(), Stored()->ToJson());
}

void Storage::InitSearchPath() const {
  FileUtils& files = FileUtils::Ins();
  files.ClearCache();
  const std::vector<std::string> accepted = SearchPaths;
  // Worked on a copy: the file service only ever sees a complete list. The result replaces the
  // items of the live list, which scripts may hold.
  std::vector<std::string> paths = files.getSearchPaths();
  const std::string root = GameConfig::Ins()->StoragePath();
  const VersionNumber packaged = PackagedVersion();
  // Going backwards, an erase does not shift the entries still to be visited. Dropping earlier
  // update folders first lets this method run again without listing them twice.
  for (size_t i = paths.size(); i-- > 0;) {
    if (paths[i].find(root) != std::string::npos) paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const auto& v : accepted) {
    auto version = VersionNumber::TryParse(v);
    if (!version) {
      Debuger::LogError("skipped a saved update version that is not a dotted version: \"" + v + "\"");
      continue;
    }
    // With package 1.2.0, a saved 1.2.0 or 1.1.9 is passed over. If the manifest could not be
    // read, the package counts as 0.0.0 and every higher version stays.
    if (*version <= packaged) continue;
    const std::string folder = root + v + "/";
    // Each folder goes to the front, so saved versions 1.2.1 and 1.2.2 are searched as 1.2.2,
    // 1.2.1 and then the rest.
    if (files.isDirectoryExist(folder)) paths.insert(paths.begin(), folder);
  }
  for (const auto& p : paths) Engine::Log::Info(p);
  files.getSearchPaths() = std::move(paths);
}
