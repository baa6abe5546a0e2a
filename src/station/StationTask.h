#pragma once
// The station-task component. The space station builds it out; the script host names it as
// the argument of one callback shape.
#include "engine/scene/Behaviour.h"

class StationTask : public Engine::Cloneable<StationTask, Engine::Behaviour> {};
