#pragma once
// The engine's immediate-mode interface, headless: components that draw in it are called once
// per frame in the render phase, and what they draw is recorded for that frame instead of shown.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Engine {

struct GuiStyle {
  int fontSize = 0;
  Color textColor = Color::white;
};

struct GuiLabel {
  Rect position;
  std::string text;
  GuiStyle style;
};

class GuiDrawer {
 public:
  virtual ~GuiDrawer() = default;
  virtual void OnGUI() = 0;
};

class Gui {
 public:
  // A drawer is called in every frame's render phase while it is registered.
  static void AddDrawer(GuiDrawer* drawer);
  static void RemoveDrawer(GuiDrawer* drawer);

  static void Label(const Rect& position, const std::string& text, const GuiStyle& style);
  // What was drawn in the last frame's pass.
  static const std::vector<GuiLabel>& Labels();
};

}  // namespace Engine
