#pragma once
// Shows the measured frame rate in the top right corner: the mean of the per-frame rates over
// each interval of about a second.
#include "engine/gui/Gui.h"
#include "engine/scene/Behaviour.h"

class FPSCounter : public Engine::Cloneable<FPSCounter, Engine::Behaviour>, public Engine::GuiDrawer {
 public:
  float updateInterval = 1;
  float accum = 0;
  float frames = 0;
  float timeleft = 0;
  float fps = 15;
  float lastSample = 0;
  Engine::GuiStyle m_style;

  void OnGUI() override;

 protected:
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
};
