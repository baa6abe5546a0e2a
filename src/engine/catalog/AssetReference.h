#pragma once
// A reference to a catalogue asset by GUID, as components hold them (in scene descriptions a
// GUID text, or {"guid": "..."}). The reference keeps the handle of its own load.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/catalog/Catalog.h"

namespace Engine {

class AssetReference {
 public:
  AssetReference() = default;
  explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}

  const std::string& AssetGUID() const { return guid_; }
  const std::string& RuntimeKey() const { return guid_; }
  // The GUID is 32 hexadecimal digits.
  bool RuntimeKeyIsValid() const;
  // The reference holds a valid load of its own.
  bool IsValid() const { return handle_.IsValid(); }
  const AsyncOperationHandle<>& OperationHandle() const { return handle_; }
  // The loaded asset, or null (not loaded, still loading, failed, released).
  Object* Asset() const { return handle_.IsDone() ? handle_.Result() : nullptr; }

  // Starts the load through the reference, which keeps the handle. Throws std::logic_error
  // when the reference already holds a valid load.
  template <class T>
  AsyncOperationHandle<T*> LoadAssetAsync() {
    return LoadAs(AssetTypes::NameOf<T>()).template Convert<T*>();
  }
  AsyncOperationHandle<> LoadAssetAsync() { return LoadAs({}); }
  // Releases the reference's own load.
  void ReleaseAsset();

  friend bool operator==(const AssetReference& a, const AssetReference& b) { return a.guid_ == b.guid_; }

 private:
  AsyncOperationHandle<> LoadAs(const std::string& typeName);
  std::string guid_;
  AsyncOperationHandle<> handle_;
};

void from_json(const nlohmann::json& value, AssetReference& reference);

}  // namespace Engine
