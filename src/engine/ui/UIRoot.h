#pragma once
// The top of the interface: the screen-sized component everything is shown in, with the design
// resolution that content is laid out for and how it is scaled to the real screen.
#include "engine/ui/UIComponent.h"

namespace Engine::UI {

enum class ScreenMatchMode { MatchWidthOrHeight, MatchWidth, MatchHeight };

class UIRoot : public UIComponent {
 public:
  UIRoot() { Rescale(); }
  static UIRoot& Ins();

  // Lays content out for designWidth x designHeight and scales it to the screen.
  void SetContentScaleFactor(int designWidth, int designHeight,
                             ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight);
  // The real screen in pixels (headless: set by the app or tests); default 1080 x 1920.
  void SetScreenSize(int screenWidth, int screenHeight);

  int designWidth = 0;
  int designHeight = 0;
  ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
  float scaleFactor = 1;

  // Drops every child and the design resolution (between tests, at reload).
  void Reset();

 private:
  void Rescale();
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
};

}  // namespace Engine::UI
