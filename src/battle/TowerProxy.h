#pragma once
// The tower component. The battle presentation builds it out; the script host names it as
// the result of one callback shape.
#include "engine/scene/Behaviour.h"

class TowerProxy : public Engine::Cloneable<TowerProxy, Engine::Behaviour> {};
