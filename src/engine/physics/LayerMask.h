#pragma once
// Named layers (0 to 31) and masks of them (bit n set = layer n). The project's layer table
// is a setting; it starts with the engine's built-in layers and the project's own.
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

struct LayerMask {
  int value = 0;

  // The layer's index, or -1 for a name that is not in the table.
  static int NameToLayer(std::string_view name);
  // The layer's name, or "" for an unnamed layer or an index outside 0 to 31.
  static std::string LayerToName(int layer);
  // The mask of the named layers; names not in the table add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }

  // Names a layer ("" unnames it); std::out_of_range outside 0 to 31.
  static void SetLayerName(int layer, std::string name);
  // Back to the starting table.
  static void ResetLayerNames();
};

}  // namespace Engine
