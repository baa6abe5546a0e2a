#pragma once
// How engine types cross to scripts: the conversions of engine objects, references, tasks and
// maths records live with the script layer (engine/js/EngineTypes.h, seen by every binding
// through Binding.h), so that no binding sees a different conversion of an engine type.
#include "engine/js/Binding.h"
#include "engine/physics/RaycastHit.h"

JS_VALUE_TYPE(Engine::RaycastHit);
