#pragma once
// Event references in descriptions and assets: a braced GUID text, or {"guid": "{...}", "path":
// "event:/..."}; an empty text or null is the null reference. A text that is not a GUID, or an
// unknown key, is refused.
#include <nlohmann/json_fwd.hpp>

#include "engine/audio/Studio.h"

namespace Engine::Audio {

void from_json(const nlohmann::json& value, EventReference& reference);

}  // namespace Engine::Audio
