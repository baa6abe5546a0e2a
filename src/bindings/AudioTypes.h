#pragma once
// How the audio middleware's handles cross to scripts: event references and event instances
// are plain values, copied.
#include "engine/audio/Studio.h"
#include "engine/js/Binding.h"

JS_VALUE_TYPE(Engine::Audio::EventReference);
JS_VALUE_TYPE(Engine::Audio::EventInstance);
