#pragma once
// The interface's view of the current touch. Headless nothing is drawn to hit-test against, so
// whether the touch lies on an interface element is reported by the app (or a test) for the
// frames it holds; it starts false and Engine::Reset puts it back.
namespace Engine::UI {

class Stage {
 public:
  static bool isTouchOnUI();
  static void SetTouchOnUI(bool onUI);
};

}  // namespace Engine::UI
