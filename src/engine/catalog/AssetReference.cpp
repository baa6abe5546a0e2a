/*
 * Checks the key of an asset reference, runs the one load it may hold at a time and reads
 * references from JSON.
 */
#include "engine/catalog/AssetReference.h"

#include <cctype>
#include <stdexcept>

namespace Engine {

bool AssetReference::RuntimeKeyIsValid() const {
  if (guid_.size() != 32) return false;
  // The cast is needed because std::isxdigit is undefined for a negative char, as bytes above 127
  // can be.
  for (char c : guid_)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

AsyncOperationHandle<> AssetReference::LoadAs(const std::string& typeName) {
  if (handle_.IsValid())
    throw std::logic_error("the asset reference " + guid_ + " holds a load already; use its OperationHandle");
  handle_ = Catalog::LoadAssetAsync(guid_, typeName);
  return handle_;
}

void AssetReference::ReleaseAsset() {
  if (!handle_.IsValid()) return;
  Catalog::Release(handle_);
  // Emptied even if others still hold the operation, so that LoadAs accepts a new load.
  handle_ = {};
}

void from_json(const nlohmann::json& value, AssetReference& reference) {
  if (value.is_null()) {
    reference = AssetReference();
  } else if (value.is_string()) {
    reference = AssetReference(value.get<std::string>());
  } else if (value.is_object() && value.contains("guid") && value["guid"].is_string()) {
    reference = AssetReference(value["guid"].get<std::string>());
  } else {
    throw std::invalid_argument("an asset reference is a GUID text or {\"guid\": text}");
  }
}

}  // namespace Engine
