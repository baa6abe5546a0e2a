#pragma once
// One baked clip of a vertex-animated object, as its clip table holds it: the record of the
// engine's bakes (engine/animation/VertexAnimation.h).
#include "engine/animation/VertexAnimation.h"

using AnimationFrameInfo = Engine::VertexAnimationClip;
