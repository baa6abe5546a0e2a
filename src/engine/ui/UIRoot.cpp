/*
 * Keeps one shared root component sized in design units. The setters and Reset store their values
 * first and then call Rescale, which derives the scale factor and resizes the root from them.
 */
#include "engine/ui/UIRoot.h"

#include <algorithm>

#include "engine/loop/Engine.h"

namespace Engine::UI {
namespace {
// A clean engine has an empty interface.
[[maybe_unused]] const int kReset = AddResetHandler([] { UIRoot::Ins().Reset(); });
}  // namespace

UIRoot& UIRoot::Ins() {
  static std::shared_ptr<UIRoot> root = std::make_shared<UIRoot>();
  return *root;
}

void UIRoot::SetContentScaleFactor(int w, int h, ScreenMatchMode mode) {
  designWidth = w;
  designHeight = h;
  matchMode = mode;
  Rescale();
}

void UIRoot::SetScreenSize(int w, int h) {
  screenWidth_ = w;
  screenHeight_ = h;
  Rescale();
}

void UIRoot::Rescale() {
  // Without a design size there is nothing to divide by, so the root takes the screen's own pixel
  // size.
  if (designWidth <= 0 || designHeight <= 0) {
    scaleFactor = 1;
  } else {
    const float sx = static_cast<float>(screenWidth_) / static_cast<float>(designWidth);
    const float sy = static_cast<float>(screenHeight_) / static_cast<float>(designHeight);
    switch (matchMode) {
      case ScreenMatchMode::MatchWidth: scaleFactor = sx; break;
      case ScreenMatchMode::MatchHeight: scaleFactor = sy; break;
      // Whole design area on screen: the tighter of the two.
      case ScreenMatchMode::MatchWidthOrHeight: scaleFactor = std::min(sx, sy); break;
    }
  }
  // A 1080 x 1920 screen with a 540 x 1280 design gives ratios 2 and 1.5; matching both takes 1.5,
  // so the root becomes 720 x 1280.
  SetSize(static_cast<float>(screenWidth_) / scaleFactor, static_cast<float>(screenHeight_) / scaleFactor);
}

void UIRoot::Reset() {
  // Iterates over a copy, because RemoveChild changes the list.
  auto kids = children();
  for (auto& c : kids) RemoveChild(c);
  designWidth = designHeight = 0;
  matchMode = ScreenMatchMode::MatchWidthOrHeight;
  screenWidth_ = 1080;
  screenHeight_ = 1920;
  Rescale();
}

}  // namespace Engine::UI
