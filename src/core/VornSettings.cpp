/*
 * Keeps one settings record for the whole process. The first read decrypts the packaged file, maps
 * its JSON onto a new record and stores it; later reads return the same pointer, so a change to a
 * public field is seen by every holder. The slot is filled only after parsing succeeds, so a
 * missing or unreadable file leaves it empty and the next read tries again.
 */
#include "core/VornSettings.h"

#include <stdexcept>

#include "engine/core/BoundedJson.h"
#include "core/JsonFields.h"
#include "engine/app/Application.h"
#include "foundation/Encrypt.h"
#include "foundation/FileUtils.h"
#include "foundation/VersionNumber.h"
#include "platform/SdkMgr.h"

namespace {
std::shared_ptr<VornSettings>& Stored() {
  static std::shared_ptr<VornSettings> settings;
  return settings;
}
}  // namespace

std::shared_ptr<VornSettings> VornSettings::FromJsonText(const std::string& text) {
  const auto object = Engine::BoundedJson::Parse(text);
  JsonFields::RequireObject(object, "game.config");
  auto s = std::make_shared<VornSettings>();
  ForEachField(Fields(), [&](const auto& field) { JsonFields::Read(object, field.key, (*s).*field.member); });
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
  try {
    stored = FromJsonText(ToText(*plain));
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string("game.config could not be read: ") + e.what());
  }
  // Sent once per load, not per read. The record is already stored, so code reached from here that
  // calls Ins() gets it instead of loading again.
  SdkMgr::CustomizeEvent(203, SdkMgr::GetCustomizeEventObj("getServerInfo", 10005));
  return stored;
}

void VornSettings::Ins(std::shared_ptr<VornSettings> settings) { Stored() = std::move(settings); }

std::string VornSettings::DisplayVersion() const {
  return VersionNumber(MainVersion, SubVersion, UpdateVersion).ToString();
}

std::string VornSettings::StoragePath() const { return Engine::Application::persistentDataPath() + "/update/"; }
