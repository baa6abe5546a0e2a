/*
 * Keeps one process-wide registry of host classes under two keys, the C++ type and the script
 * name; AddKnownType fills it and both FindType overloads read it, each under the same mutex.
 */
#include "engine/js/TypeInfo.h"

#include <map>
#include <mutex>
#include <unordered_map>

namespace JS {
namespace {
struct Known {
  std::mutex mutex;
  std::unordered_map<std::type_index, const TypeInfo*> byCpp;
  std::map<std::string, const TypeInfo*> byName;
};
Known& Types() {
  static Known known;
  return known;
}
}  // namespace

void AddKnownType(TypeInfo* info) {
  auto& k = Types();
  std::lock_guard lock(k.mutex);
  k.byCpp[info->cppType] = info;
  // A class without a script name is found by its C++ type alone.
  if (!info->fullName.empty()) k.byName[info->fullName] = info;
}

const TypeInfo* FindType(std::type_index cpp) {
  auto& k = Types();
  std::lock_guard lock(k.mutex);
  auto it = k.byCpp.find(cpp);
  return it == k.byCpp.end() ? nullptr : it->second;
}

const TypeInfo* FindType(const std::string& fullName) {
  auto& k = Types();
  std::lock_guard lock(k.mutex);
  auto it = k.byName.find(fullName);
  return it == k.byName.end() ? nullptr : it->second;
}

}  // namespace JS
