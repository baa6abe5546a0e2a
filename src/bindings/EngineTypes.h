#pragma once
// How engine types cross to scripts: the conversions of engine objects, references, tasks and
// maths records live with the script layer (engine/js/EngineTypes.h, seen by every binding
// through Binding.h), so that no binding sees a different conversion of an engine type.
#include "engine/js/Binding.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Scene.h"

JS_VALUE_TYPE(Engine::RaycastHit);
JS_VALUE_TYPE(Engine::Scene);
