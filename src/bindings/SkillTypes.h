#pragma once
// How the skill side's values cross to scripts: target entries and projectiles are shared host
// objects (Vorn_Skill_TargetWithID_Wrap, Vorn_Skill_Bullet_IBullet_Wrap); muzzle arrays and
// target lists cross as script arrays of them.
#include "bindings/AudioTypes.h"
#include "bindings/CatalogTypes.h"
#include "bindings/EngineTypes.h"
#include "bindings/ListConvert.h"
#include "skill/IBullet.h"
#include "skill/TargetWithID.h"
