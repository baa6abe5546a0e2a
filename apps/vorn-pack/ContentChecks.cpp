#include "ContentChecks.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "CatalogueCheck.h"
#include "assets/UpdateForHot.h"
#include "engine/app/Application.h"
#include "engine/audio/RuntimeManager.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDescription.h"
#include "engine/ui/UIPackage.h"

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot be read");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Relative(const fs::path& file, const fs::path& folder) {
  return file.lexically_relative(folder).generic_string();
}

// Runs one check, naming the file in front of its failure.
void For(const std::string& name, const std::function<void()>& check) {
  try {
    check();
  } catch (const std::exception& e) {
    throw std::runtime_error(name + ": " + e.what());
  }
}

// The host reads the list once, when its audio starts; a broken one would stop every sound.
void CheckAudioEvents(const fs::path& folder) {
  const fs::path list = folder / "audio" / "events.json";
  if (!fs::exists(list)) return;
  For("audio/events.json", [&] {
    struct Cleanup {
      ~Cleanup() { Engine::Audio::RuntimeManager::Reset(); }
    } cleanup;
    Engine::Audio::RuntimeManager::LoadEventList(ReadText(list));
  });
}

// Items the host makes from a package as its own classes: their named parts must be there.
// A package the host binds classes to adds its line here.
const std::map<std::string, std::function<void()>>& BoundPackages() {
  static const std::map<std::string, std::function<void()>> packages = {
      {"UpdateForHot",
       [] {
         UpdateForHot::UpdateForHotBinder::BindAll();
         struct Cleanup {
           ~Cleanup() { Engine::UI::UIPackage::RemoveAllExtensions(); }
         } cleanup;
         UpdateForHot::UIUpdate::CreateInstance()->Dispose();
         UpdateForHot::UIDialog::CreateInstance()->Dispose();
         UpdateForHot::Reward::CreateInstance()->Dispose();
         UpdateForHot::RewardItem::CreateInstance()->Dispose();
       }},
  };
  return packages;
}

void CheckInterfacePackages(const fs::path& folder) {
  const fs::path ui = folder / "ui";
  if (!fs::is_directory(ui)) return;
  constexpr std::string_view kSuffix = "_wux.json";
  for (const auto& entry : fs::directory_iterator(ui)) {
    const std::string file = entry.path().filename().string();
    if (!entry.is_regular_file() || !file.ends_with(kSuffix) || file.size() == kSuffix.size()) continue;
    const std::string package = file.substr(0, file.size() - kSuffix.size());
    For(Relative(entry.path(), folder), [&] {
      struct Cleanup {
        ~Cleanup() { Engine::UI::UIPackage::RemoveAllPackages(); }
      } cleanup;
      Engine::UI::UIPackage::AddPackage(package, ReadText(entry.path()));
      if (auto bound = BoundPackages().find(package); bound != BoundPackages().end()) bound->second();
    });
  }
}

// Read as the scene manager reads them; templates they name come from this folder.
void CheckScenes(const fs::path& folder) {
  const fs::path scenes = folder / "scenes";
  if (!fs::is_directory(scenes)) return;
  for (const auto& entry : fs::directory_iterator(scenes)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const std::string name = Relative(entry.path(), folder);
    // The reader names the file itself in its messages.
    for (Engine::GameObject* root : Engine::SceneDescription::ReadScene(ReadText(entry.path()), name))
      Engine::Object::DestroyImmediate(root);
  }
}

}  // namespace

void CheckPackedContent(const fs::path& folder) {
  // Nothing the checks loaded outlives them.
  struct Cleanup {
    ~Cleanup() { Engine::Reset(); }
  } cleanup;
  // Whatever the checks resolve through the host's search folders is found in this folder.
  Engine::Application::SetStreamingAssetsPath(folder.generic_string());
  Engine::Application::SetPersistentDataPath(folder.generic_string());
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().filename() == "catalog.json")
      CheckCatalogue(entry.path(), Relative(entry.path(), folder));
  CheckAudioEvents(folder);
  CheckInterfacePackages(folder);
  CheckScenes(folder);
}
