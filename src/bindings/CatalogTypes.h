#pragma once
// How the catalogue's scene instances cross to scripts: as copies (Engine_SceneInstance_Wrap).
#include "engine/catalog/SceneInstance.h"
#include "engine/js/Binding.h"

JS_VALUE_TYPE(Engine::SceneInstance);
