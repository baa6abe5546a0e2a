#pragma once
// One item of an interface package: an object to make (a component and its kinds) or a picture
// (kind "texture") whose texture object the package's loader fills on first use.
#include <memory>
#include <string>

#include "engine/ui/UITexture.h"

namespace Engine::UI {

class UIPackageItem {
 public:
  std::string packageName;
  std::string name;
  std::string kind;
  int width = 0;
  int height = 0;
  // Pictures: the file the loader is asked for (the package's asset-name prefix + "_" + the
  // item's file) and its extension (".png" unless the description says otherwise).
  std::string file;
  std::string extension;
  // None until a loader (or the toolkit, for a package without one) gives it one.
  std::shared_ptr<UITexture> texture;

  bool isTexture() const { return kind == "texture"; }
  std::string url() const { return "ui://" + packageName + "/" + name; }
};

}  // namespace Engine::UI
