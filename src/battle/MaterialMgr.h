#pragma once
// Turns materials into matcap materials after a template material from the catalogue: the
// material itself takes the template's shader and its "_Color", "_MatCap", "_ReflectionColor",
// "_ReflectionMap" and "_ReflectionStrength". A material is converted once; a template the
// catalogue does not hold leaves it untouched (and is asked for again next time). Main thread.
#include <map>
#include <memory>
#include <string>

#include "engine/render/Material.h"

class MaterialMgr {
 public:
  static MaterialMgr& Ins();

  std::shared_ptr<Engine::Material> GetMapCap(const std::shared_ptr<Engine::Material>& src, const std::string& name);
  // Forgets the converted materials. They are the callers' own materials (converted in place),
  // still in use by their renderers, so none is destroyed.
  void Clear() { cacheMat.clear(); }
  std::size_t cachedCount() const { return cacheMat.size(); }

 private:
  std::map<const Engine::Material*, std::weak_ptr<Engine::Material>> cacheMat;
};
