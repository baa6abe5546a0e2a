/*
 * Converts the maths types to and from JSON through the hooks that nlohmann::json finds by
 * overload. Writers emit arrays in a fixed order, and readers pass name and address pairs to
 * ReadFields in that same order, so the two lists must stay in step. Bad input is reported by
 * exceptions.
 */
#include "engine/math/MathJson.h"

#include <initializer_list>
#include <stdexcept>
#include <string>

namespace Engine {
namespace {
// Reads numbered or named fields into the given slots; an array longer than the type is an
// error (it is almost always a mistake in the file).
template <class T>
void ReadFields(const nlohmann::json& j, std::initializer_list<std::pair<const char*, T*>> fields) {
  // An array fills slots from the front and may be short: [1, 2] read into a Vector3 leaves z as
  // it was.
  if (j.is_array()) {
    if (j.size() > fields.size())
      throw std::invalid_argument("expected at most " + std::to_string(fields.size()) +
                                  " numbers, got " + std::to_string(j.size()));
    std::size_t i = 0;
    for (auto& f : fields) {
      if (i >= j.size()) break;
      *f.second = j[i++].template get<T>();
    }
  } else if (j.is_object()) {
    // Looks up only the listed names, so other members of the object are ignored.
    for (auto& f : fields)
      if (auto it = j.find(f.first); it != j.end()) *f.second = it->template get<T>();
  } else {
    throw std::invalid_argument("expected an array or an object, got " + std::string(j.type_name()));
  }
}
}  // namespace

// A braced list of numbers becomes a JSON array.
void to_json(nlohmann::json& j, const Vector2& v) { j = {v.x, v.y}; }
// The type is spelled out because it cannot be deduced from the nested braces. Slots are written
// directly, so a wrong element type that throws midway leaves earlier fields changed.
void from_json(const nlohmann::json& j, Vector2& v) { ReadFields<float>(j, {{"x", &v.x}, {"y", &v.y}}); }
void to_json(nlohmann::json& j, const Vector3& v) { j = {v.x, v.y, v.z}; }
void from_json(const nlohmann::json& j, Vector3& v) {
  ReadFields<float>(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}});
}
void to_json(nlohmann::json& j, const Vector4& v) { j = {v.x, v.y, v.z, v.w}; }
void from_json(const nlohmann::json& j, Vector4& v) {
  ReadFields<float>(j, {{"x", &v.x}, {"y", &v.y}, {"z", &v.z}, {"w", &v.w}});
}
void to_json(nlohmann::json& j, const Quaternion& q) { j = {q.x, q.y, q.z, q.w}; }
// The values are stored as read, without normalising.
void from_json(const nlohmann::json& j, Quaternion& q) {
  ReadFields<float>(j, {{"x", &q.x}, {"y", &q.y}, {"z", &q.z}, {"w", &q.w}});
}
void to_json(nlohmann::json& j, const Color& c) { j = {c.r, c.g, c.b, c.a}; }
void from_json(const nlohmann::json& j, Color& c) {
  ReadFields<float>(j, {{"r", &c.r}, {"g", &c.g}, {"b", &c.b}, {"a", &c.a}});
}
void to_json(nlohmann::json& j, const Color32& c) { j = {c.r, c.g, c.b, c.a}; }
void from_json(const nlohmann::json& j, Color32& c) {
  // Read as int so that the range check sees the real number; 300 cast straight to a byte would
  // wrap to 44. Since c is assigned only after the check, a failed read leaves it untouched.
  int r = c.r, g = c.g, b = c.b, a = c.a;
  ReadFields<int>(j, {{"r", &r}, {"g", &g}, {"b", &b}, {"a", &a}});
  for (int v : {r, g, b, a})
    if (v < 0 || v > 255) throw std::invalid_argument("colour channel out of 0..255: " + std::to_string(v));
  c = Color32(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b),
              static_cast<std::uint8_t>(a));
}
void to_json(nlohmann::json& j, const Rect& r) { j = {r.x, r.y, r.width, r.height}; }
void from_json(const nlohmann::json& j, Rect& r) {
  ReadFields<float>(j, {{"x", &r.x}, {"y", &r.y}, {"width", &r.width}, {"height", &r.height}});
}

}  // namespace Engine
