#pragma once
// JSON forms of the maths types, as scene descriptions and configuration files write them:
// vectors and colours as number arrays ([x, y, z]); quaternions as [x, y, z, w]; Color32 as
// four integers; Rect as [x, y, width, height]. Reading also accepts objects with the field
// names ({"x": 1, "y": 2}); missing fields keep their defaults.
#include <nlohmann/json.hpp>

#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector4.h"

namespace Engine {

void to_json(nlohmann::json& j, const Vector2& v);
void from_json(const nlohmann::json& j, Vector2& v);
void to_json(nlohmann::json& j, const Vector3& v);
void from_json(const nlohmann::json& j, Vector3& v);
void to_json(nlohmann::json& j, const Vector4& v);
void from_json(const nlohmann::json& j, Vector4& v);
void to_json(nlohmann::json& j, const Quaternion& q);
void from_json(const nlohmann::json& j, Quaternion& q);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
void to_json(nlohmann::json& j, const Color32& c);
void from_json(const nlohmann::json& j, Color32& c);
void to_json(nlohmann::json& j, const Rect& r);
void from_json(const nlohmann::json& j, Rect& r);

}  // namespace Engine
