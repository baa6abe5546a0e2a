#pragma once
// Where an asset lives: the key it is found under, the id the providers read it from, its
// type, and the bundle that holds it.
#include <string>

namespace Engine {

struct ResourceLocation {
  // The address of the asset (for a bundle, its name; for a file beside a bundle, its name
  // relative to the bundle's folder).
  std::string PrimaryKey;
  // For an asset: its name inside the bundle. For a bundle or a file: its path, before the
  // location transform.
  std::string InternalId;
  // The asset type name ("GameObject", "TextAsset", "Scene", a registered type), or
  // "AssetBundle" / "File" for the locations the catalogue reads itself.
  std::string ResourceType;
  // The asset's GUID (32 hexadecimal digits) or empty.
  std::string Guid;
  // The bundle holding the asset: its name and its path (empty for bundles and files).
  std::string BundleName;
  std::string BundleInternalId;
};

}  // namespace Engine
