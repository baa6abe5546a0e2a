#pragma once
// How the catalogue's scene instances, template references and list-load handles cross to
// scripts: as copies (Engine_SceneInstance_Wrap, Engine_AssetReference_Wrap,
// Engine_AsyncOperationHandle_Wrap). Copies of a handle name the same load.
#include <vector>

#include "engine/catalog/AssetReference.h"
#include "engine/catalog/AsyncOperationHandle.h"
#include "engine/catalog/SceneInstance.h"
#include "engine/js/Binding.h"

JS_VALUE_TYPE(Engine::SceneInstance);
JS_VALUE_TYPE(Engine::AssetReference);
JS_VALUE_TYPE(Engine::AsyncOperationHandle<std::vector<Engine::Object*>>);
