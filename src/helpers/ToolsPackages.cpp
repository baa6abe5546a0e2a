// Interface packages of the scripts: descriptions and pictures from the asset catalogue,
// pictures unloaded a while after their last use.
#include <unordered_map>

#include "core/TimerManager.h"
#include "engine/catalog/Catalog.h"
#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/UIPackage.h"
#include "engine/ui/UITexture.h"
#include "foundation/FileUtils.h"
#include "helpers/Tools.h"

using Engine::UI::UIPackage;
using Engine::UI::UIPackageItem;
using Engine::UI::UITexture;

namespace {

constexpr int kReleaseDelayMs = 2000;

// The catalogue's pictures the texture objects hold: the handle each had when loaded (a
// picture the catalogue has unloaded meanwhile, at an engine reset, is not given back) and
// how many loads of it are held (two items may show one picture).
struct HeldPicture {
  Engine::ObjectHandle handle;
  int loads = 0;
};
std::unordered_map<const Engine::Texture*, HeldPicture>& CataloguePictures() {
  static auto& pictures = *new std::unordered_map<const Engine::Texture*, HeldPicture>;
  return pictures;
}

// The catalogue owns its pictures; the texture object only points at them.
UITexture::NativeTexture Borrowed(Engine::Texture2D* texture) {
  if (!texture) return nullptr;
  auto& held = CataloguePictures()[texture];
  if (held.handle != texture->handle()) held = {texture->handle(), 0};
  ++held.loads;
  return UITexture::NativeTexture(std::shared_ptr<void>(), texture);
}

const int kCustomDestroyKey = 0;
const int kReleaseKey = 0;

// Every handler subscribed exactly once, whatever the order of first uses.
bool Subscribe() {
  UIPackage::onReleaseResource().RemoveKey(&kReleaseKey);
  UIPackage::onReleaseResource().Add(Tools::onReleaseResource, &kReleaseKey);
  UITexture::onCustomDestroy().RemoveKey(&kCustomDestroyKey);
  UITexture::onCustomDestroy().Add(Tools::CustomDestroyMethod, &kCustomDestroyKey);
  return true;
}
const bool kSubscribed = Subscribe();

bool IsTextureType(std::type_index type) { return type == typeid(Engine::Texture) || type == typeid(Engine::Texture2D); }

// The placeholder a picture has while it loads, and keeps when nothing is found.
void Prepare(const std::shared_ptr<UIPackageItem>& item) {
  if (item->texture) return;
  item->texture = std::make_shared<UITexture>(item->width, item->height);
  std::weak_ptr<UIPackageItem> weak = item;
  item->texture->onRelease.Add([weak](UITexture&) {
    if (auto owner = weak.lock()) Tools::onReleaseResource(owner);
  });
  item->texture->loading = true;
}

// The picture's share of its item: a picture drawn at the item's size.
Engine::Rect UvFor(const UIPackageItem& item, const Engine::Texture& texture) {
  const float w = item.width > 0 ? static_cast<float>(texture.width()) / static_cast<float>(item.width) : 1.0f;
  const float h = item.height > 0 ? static_cast<float>(texture.height()) / static_cast<float>(item.height) : 1.0f;
  return {0, 0, w, h};
}

bool Located(const std::string& key) {
  auto lookup = Engine::Catalog::LoadResourceLocationsAsync<Engine::Texture2D>(key);
  lookup.WaitForCompletion();
  const bool found = !lookup.ResultAs<std::vector<Engine::ResourceLocation>>().empty();
  Engine::Catalog::Release(lookup);
  return found;
}

// A catalogue picture, or null when its load failed (the failed handle is let go).
Engine::Texture2D* LoadPicture(const std::string& key) {
  auto load = Engine::Catalog::LoadAssetAsync<Engine::Texture2D>(key);
  load.WaitForCompletion();
  auto* texture = load.ResultAs<Engine::Texture2D*>();
  if (!texture) Engine::Catalog::Release(load);
  return texture;
}

}  // namespace

std::shared_ptr<UIPackage> Tools::AddPackage(const std::string& name) {
  (void)kSubscribed;
  const std::string key = name + "_wux";
  auto load = Engine::Catalog::LoadAssetAsync<Engine::TextAsset>(key);
  load.WaitForCompletion();
  std::shared_ptr<UIPackage> package;
  if (auto* text = load.ResultAs<Engine::TextAsset*>(); load.Status() == Engine::AsyncOperationStatus::Succeeded && text) {
    const auto bytes = text->bytes();
    try {
      package = UIPackage::AddPackage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, name,
                                      &Tools::LoadWithLocara);
    } catch (const std::exception& e) {
      // A damaged description is a package that is not there.
      Engine::Log::Error("Not found pkg " + name + ": " + e.what());
    }
  } else {
    Engine::Log::Error("Not found pkg " + name);
  }
  Engine::Catalog::Release(load);
  return package;
}

void Tools::LoadWithLocara(const std::string& fileName, const std::string&, std::type_index type,
                           const std::shared_ptr<UIPackageItem>& item) {
  if (!IsTextureType(type) || !item) return;
  Prepare(item);
  const bool found = Located(fileName);
  const bool alphaFound = hasAlpha && Located(fileName + "!a");
  if (found) {
    if (Engine::Texture2D* texture = LoadPicture(fileName)) {
      Engine::Texture2D* alpha = alphaFound ? LoadPicture(fileName + "!a") : nullptr;
      Prepare(item);
      item->texture->destroyMethod = Engine::UI::DestroyMethod::Custom;
      item->texture->uvRect = UvFor(*item, *texture);
      item->texture->Reload(Borrowed(texture), Borrowed(alpha));
    }
  }
  item->texture->loading = false;
}

void Tools::LoadInWindow(const std::string& fileName, const std::string&, std::type_index type,
                         const std::shared_ptr<UIPackageItem>& item) {
  if (!IsTextureType(type) || !item) return;
  Prepare(item);
  auto& files = FileUtils::Ins();
  const std::string path = "wux/" + fileName + ".png";
  if (files.isFileExist(files.getFullPath(path))) {
    if (auto texture = files.getTexture2D(path)) {
      std::shared_ptr<Engine::Texture2D> alpha;
      if (hasAlpha) alpha = files.getTexture2D("wux/" + fileName + "!a.png");
      Prepare(item);
      item->texture->uvRect = UvFor(*item, *texture);
      item->texture->Reload(texture, alpha);
    }
  }
  item->texture->loading = false;
}

void Tools::CustomDestroyMethod(const std::shared_ptr<Engine::Texture>& texture) {
  if (!texture) return;
  auto& pictures = CataloguePictures();
  auto it = pictures.find(texture.get());
  if (it == pictures.end()) return;
  const bool live = it->second.handle.get() == texture.get();
  if (!live || --it->second.loads == 0) pictures.erase(it);
  if (live) Engine::Catalog::Release(texture.get());
}

void Tools::onReleaseResource(const std::shared_ptr<UIPackageItem>& item) {
  if (!item || !item->texture) return;
  TimerManager::Add(kReleaseDelayMs, [item](int) {
    if (item->texture && item->texture->refCount() == 0) item->texture->Unload(true);
  });
}
