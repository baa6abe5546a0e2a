/*
 * Turns the angle of a sweep shader on an interface image from the game manager's update hub. Run
 * waits for the texture, gives the material its limit and the centre of the image's texture
 * region, then subscribes OnUpdate. Stop, Dispose, removal from the stage and the destructor all
 * unsubscribe it.
 */
#include "render/FlashCircle.h"

#include <cmath>
#include <stdexcept>

#include "core/GameManager.h"
#include "engine/task/TaskWaits.h"
#include "engine/ui/UITexture.h"

namespace {
OnUpdateHandler Handler(FlashCircle& circle) {
  return OnUpdateHandler::BindGuarded<&FlashCircle::OnUpdate>(&circle, circle.weak_from_this());
}

bool GaveUp(const Engine::UI::Image& image) {
  const auto& texture = image.texture();
  return !texture || image.isDisposed() || texture->isDisposed() || texture->root().isDisposed();
}
}  // namespace

FlashCircle::FlashCircle(std::shared_ptr<Engine::UI::Image> img, float Max, std::shared_ptr<Engine::Material> mat)
    : image(std::move(img)), max(Max) {
  if (mat) material = std::move(mat);
  else if (image && image->material) material = std::make_shared<Engine::Material>(*image->material);
  else material = std::make_shared<Engine::Material>(Engine::Shader::Find(kShader));
  // The listener captures this object, so the destructor has to take it off the image, which can
  // live longer.
  if (image) removeToken_ = image->onRemovedFromStage.Add([this](Engine::UI::EventContext& c) { OnRemove(c); });
}

FlashCircle::~FlashCircle() {
  if (image && removeToken_) image->onRemovedFromStage.Remove(removeToken_);
  StopUpdate();
}

Engine::Task<void> FlashCircle::Run() {
  auto keep = weak_from_this().lock();  // alive while it waits for the texture
  if (!image) throw std::logic_error("FlashCircle: there is no image to sweep");
  if (image->shader() == kShader) co_return;
  if (material) image->material = material;
  if (!image->texture()) co_return;
  while (!image->texture()->nativeTexture()) {
    co_await Engine::Tasks::Delay(60);
    // Checked after each wait, before the loop condition reads the texture again: it may have been
    // taken off the image meanwhile and be null.
    if (GaveUp(*image)) co_return;
  }
  if (!material) throw std::logic_error("FlashCircle: there is no sweep material");
  const Engine::Rect uv = image->texture()->uvRect;
  material->set_shader(Engine::Shader::Find(kShader));
  image->material = material;
  material->SetFloat("_Max", max);
  // The texture may be a region of a larger one, so the centre is the region's: x 0.5 with width
  // 0.25 gives 0.625.
  material->SetVector("_Center", Engine::Vector4(uv.x + uv.width / 2, uv.y + uv.height / 2, 0, 0));
  StartUpdate();
}

void FlashCircle::StartUpdate() {
  GameManager* gm = GameManager::Ins.get();
  if (!gm) return;
  // Removing first keeps a repeated call from subscribing twice, which would add to the angle
  // twice per update.
  gm->RemoveUpdate(Handler(*this));
  gm->AddUpdate(Handler(*this));
}

void FlashCircle::StopUpdate() {
  if (GameManager* gm = GameManager::Ins.get()) gm->RemoveUpdate(Handler(*this));
}

void FlashCircle::OnUpdate(float dt) {
  angle += Speed * dt;
  // The shader's angle runs down while ours grows: at 370, fmod leaves 10 and 350 is sent.
  if (material) material->SetFloat("_Angle", 360 - std::fmod(angle, 360.0f));
}

void FlashCircle::Stop() {
  if (image) image->material = nullptr;
  StopUpdate();
}

void FlashCircle::OnRemove(Engine::UI::EventContext&) { StopUpdate(); }

void FlashCircle::Dispose() {
  StopUpdate();
  if (image) image->Dispose();
  if (material) Engine::Object::Destroy(material.get());
}
