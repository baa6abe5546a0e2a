#include "engine/gui/Gui.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"

namespace Engine {
namespace {
struct GuiState {
  std::vector<GuiDrawer*> drawers;
  std::vector<GuiLabel> labels;
  bool hooked = false;
};
GuiState& State() {
  static GuiState s;
  return s;
}

void DrawPass() {
  auto& s = State();
  s.labels.clear();
  auto drawers = s.drawers;  // a drawer may remove itself while drawing
  for (auto* d : drawers)
    if (std::find(s.drawers.begin(), s.drawers.end(), d) != s.drawers.end()) d->OnGUI();
}

void Hook() {
  auto& s = State();
  if (s.hooked) return;
  s.hooked = true;
  FrameHooks::Add(FramePhase::Render, DrawPass);
  AddResetHandler([] {
    State().drawers.clear();
    State().labels.clear();
  });
}
}  // namespace

void Gui::AddDrawer(GuiDrawer* drawer) {
  Hook();
  auto& d = State().drawers;
  if (std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

void Gui::RemoveDrawer(GuiDrawer* drawer) { std::erase(State().drawers, drawer); }

void Gui::Label(const Rect& position, const std::string& text, const GuiStyle& style) {
  State().labels.push_back({position, text, style});
}

const std::vector<GuiLabel>& Gui::Labels() { return State().labels; }

}  // namespace Engine
