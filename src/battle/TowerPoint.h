#pragma once
// Scene-editor markers and data for tower places; nothing reads them at run time. The editor
// draws a TowerPoint as a sphere of radius `size` (the object's world scale x when `size` is
// 0 or less).
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

class TowerPoint : public Engine::Cloneable<TowerPoint, Engine::Behaviour> {
 public:
  float size = 0;
};

struct Points {
  std::vector<int> points;
};

class TowerPosition : public Engine::Object {
 public:
  TowerPosition() : Engine::Object("TowerPosition") {}
  std::vector<Points> pos;
};
