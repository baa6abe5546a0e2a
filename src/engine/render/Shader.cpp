/*
 * Interns shaders and property names in two process-wide tables that are filled on first request.
 * Entries are not removed, so an id or a shader stays valid once handed out. ShaderPropertyId goes
 * through the same table, which is why a name and its id reach the same value.
 */
#include "engine/render/Shader.h"

#include <map>
#include <vector>

#include "engine/render/ShaderPropertyId.h"

namespace Engine {

namespace {
struct PropertyNames {
  std::map<std::string, int, std::less<>> ids;
  std::vector<std::string> names;  // index: id - firstId
};
constexpr int firstId = 1000;

// Being a function-local static, the table is ready even when another static object asks for an id
// during start-up.
PropertyNames& Names() {
  static PropertyNames names;
  return names;
}

std::map<std::string, std::shared_ptr<Shader>, std::less<>>& Shaders() {
  static std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
  return shaders;
}
}  // namespace

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
  if (name.empty()) return nullptr;
  auto& shaders = Shaders();
  auto it = shaders.find(name);
  if (it == shaders.end()) it = shaders.emplace(std::string(name), std::make_shared<Shader>(std::string(name))).first;
  return it->second;
}

int Shader::PropertyToID(std::string_view name) {
  auto& n = Names();
  auto it = n.ids.find(name);
  if (it != n.ids.end()) return it->second;
  // Ids follow the order of first request: the first name gets 1000, the second 1001. Names must
  // therefore only ever be appended, or existing ids would point at other names.
  int id = firstId + static_cast<int>(n.names.size());
  n.names.emplace_back(name);
  n.ids.emplace(std::string(name), id);
  return id;
}

const std::string& Shader::PropertyName(int id) {
  static const std::string none;
  auto& n = Names();
  if (id < firstId || id - firstId >= static_cast<int>(n.names.size())) return none;
  return n.names[static_cast<std::size_t>(id - firstId)];
}

ShaderPropertyId::ShaderPropertyId(std::string_view name) : id(Shader::PropertyToID(name)) {}

const std::string& ShaderPropertyId::name() const { return Shader::PropertyName(id); }

}  // namespace Engine
