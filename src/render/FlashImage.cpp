/*
 * Builds a flash material from the image's own and swaps the two on request. The shader does the
 * moving, so nothing here runs per frame: SetFlashArg only writes parameters, and may be called
 * before or after Run since both work on the same material.
 */
#include "render/FlashImage.h"

#include "core/TimerManager.h"
#include "engine/ui/ToolSet.h"
#include "engine/ui/UITexture.h"

FlashImage::FlashImage(std::shared_ptr<Engine::UI::Image> img) : image(std::move(img)) {
  if (!image) return;
  // Recorded once, here: Stop puts back this material, even if the image was given another one
  // since.
  srcMat = image->material;
  // An image that draws without a material of its own gets a flash material all the same.
  material = srcMat ? std::make_shared<Engine::Material>(*srcMat) : std::make_shared<Engine::Material>(nullptr);
  material->set_shader(Engine::Shader::Find(kShader));
  if (const auto& texture = image->texture()) {
    const Engine::Rect uv = texture->uvRect;
    material->SetVector("_Center", Engine::Vector4(uv.width, uv.height, 0, 0));
  }
  removeToken_ = image->onRemovedFromStage.Add([this](Engine::UI::EventContext& c) { OnRemove(c); });
}

FlashImage::~FlashImage() {
  // The listener captures this object, and the image may outlive it.
  if (image && removeToken_) image->onRemovedFromStage.Remove(removeToken_);
}

void FlashImage::SetFlashArg(float angle, float width, float interval, float duration, const std::string& flowColor) {
  if (!image || !material) return;
  material->SetFloat("_Angle", angle);
  material->SetFloat("_Width", width);
  material->SetFloat("_Interval", interval);
  material->SetFloat("_Duration", duration);
  material->SetColor("_FlowColor", Engine::UI::ToolSet::ConvertFromHtmlColor(flowColor));
}

void FlashImage::Run() {
  if (image) image->material = material;
}

void FlashImage::Stop() {
  if (image) image->material = srcMat;
}

void FlashImage::OnRemove(Engine::UI::EventContext&) {
  // The timer holds what it needs, not this object, which may be gone by then.
  std::weak_ptr<Engine::UI::Image> weakImage = image;
  std::shared_ptr<Engine::Material> flash = material;
  TimerManager::Add(100, [weakImage, flash](int) {
    auto img = weakImage.lock();
    // An image that only left the stage may return and still draw with this material, so it is
    // destroyed only for a disposed one. If the image object itself is gone by then, the lock is
    // empty and nothing is destroyed here.
    if (img && img->isDisposed() && flash) Engine::Object::Destroy(flash.get());
  });
}
