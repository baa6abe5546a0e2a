/*
 * Connects display objects to interface objects: an image makes its own, while a graph holds a
 * foreign one beside its usual container.
 */
#include "engine/ui/UIImage.h"

namespace Engine::UI {

UIImage::UIImage() : image_(std::make_shared<Image>()) { SetDisplayObject(image_); }

UIGraph::~UIGraph() {
  if (native_ && native_->owner() == this) native_->SetOwner(nullptr);
}

void UIGraph::SetNativeObject(std::shared_ptr<DisplayObject> native) {
  if (native_ == native) return;
  const bool on = onStage();
  if (auto old = std::move(native_)) {
    if (old->owner() == this) old->SetOwner(nullptr);
    if (on) old->RaiseStage(false);
  }
  native_ = std::move(native);
  if (!native_) return;
  // The owner is set before the stage event, so handlers can already find the graph.
  native_->SetOwner(this);
  if (on) native_->RaiseStage(true);
}

void UIGraph::Dispose() {
  // Runs first, so the native object hears about leaving the stage while still owned.
  UIObject::Dispose();
  if (native_ && native_->owner() == this) native_->SetOwner(nullptr);
}

void UIGraph::NotifyStage(bool added) {
  UIObject::NotifyStage(added);
  if (native_) native_->RaiseStage(added);
}

}  // namespace Engine::UI
