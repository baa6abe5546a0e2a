/*
 * Keeps one process-wide table from type name to factory and field setters; Add fills it, and
 * Find, Create and TypeNames read it.
 */
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
namespace {
std::map<std::string, std::unique_ptr<ComponentRegistry::TypeInfo>, std::less<>>& Types() {
  // Never destroyed: registration runs from static initialisers in any order.
  static auto& types = *new std::map<std::string, std::unique_ptr<ComponentRegistry::TypeInfo>, std::less<>>;
  return types;
}
}  // namespace

ComponentRegistry::TypeInfo& ComponentRegistry::Add(const std::string& typeName, Factory factory) {
  auto info = std::make_unique<TypeInfo>();
  info->name = typeName;
  info->create = std::move(factory);
  auto& slot = Types()[typeName];
  // Replacing an entry destroys the earlier TypeInfo together with its field setters, so pointers
  // that Find gave out for that name end here. Entries under other names stay where they are.
  slot = std::move(info);
  return *slot;
}

const ComponentRegistry::TypeInfo* ComponentRegistry::Find(std::string_view typeName) {
  auto& types = Types();
  auto it = types.find(typeName);
  return it == types.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  const TypeInfo* info = Find(typeName);
  return info ? info->create() : nullptr;
}

std::vector<std::string> ComponentRegistry::TypeNames() {
  std::vector<std::string> names;
  for (auto& [name, info] : Types()) names.push_back(name);
  return names;
}

}  // namespace Engine
