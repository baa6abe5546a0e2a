#pragma once
// Reading records from JSON by field name: a key that is absent keeps the field's constructed
// value; a value of the wrong kind, or a number that does not fit the field, raises the JSON
// reader's error.
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/BoundedJson.h"

namespace JsonFields {

using json = nlohmann::json;

// The text names the key and the value's kind; an outside value is never printed whole.
[[noreturn]] inline void Misfit(const char* key, const json& value, const char* kind) {
  throw json::type_error::create(302, std::string("the value of \"") + key + "\" (" +
                                          Engine::BoundedJson::Describe(value) +
                                          ") does not fit a field of type " + kind, &value);
}

inline void Convert(const char* key, const json& v, std::string& out) {
  if (v.is_null()) {
    out.clear();
  } else if (v.is_string()) {
    out = v.get<std::string>();
  } else {
    Misfit(key, v, "text");
  }
}

inline void Convert(const char* key, const json& v, bool& out) {
  if (!v.is_boolean()) Misfit(key, v, "boolean");
  out = v.get<bool>();
}

template <class Int>
  requires std::is_integral_v<Int>
void Convert(const char* key, const json& v, Int& out) {
  using Limits = std::numeric_limits<Int>;
  if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(Limits::max())) Misfit(key, v, "integer");
    out = static_cast<Int>(u);
  } else if (v.is_number_integer()) {
    auto i = v.get<std::int64_t>();
    if (i < static_cast<std::int64_t>(Limits::min()) ||
        (i > 0 && static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(Limits::max())))
      Misfit(key, v, "integer");
    out = static_cast<Int>(i);
  } else if (v.is_number_float()) {
    double d = v.get<double>();
    if (d != static_cast<double>(static_cast<std::int64_t>(d)) || d < static_cast<double>(Limits::min()) ||
        d > static_cast<double>(Limits::max()))
      Misfit(key, v, "integer");
    out = static_cast<Int>(d);
  } else {
    Misfit(key, v, "integer");
  }
}

// An enumeration is stored as its integer value.
template <class Enum>
  requires std::is_enum_v<Enum>
void Convert(const char* key, const json& v, Enum& out) {
  std::underlying_type_t<Enum> value{};
  Convert(key, v, value);
  out = static_cast<Enum>(value);
}

template <class Float>
  requires std::is_floating_point_v<Float>
void Convert(const char* key, const json& v, Float& out) {
  if (!v.is_number()) Misfit(key, v, "number");
  out = static_cast<Float>(v.get<double>());
}

inline void Convert(const char* key, const json& v, std::vector<std::string>& out) {
  out.clear();
  if (v.is_null()) return;
  if (!v.is_array()) Misfit(key, v, "list of texts");
  for (const auto& item : v) Convert(key, item, out.emplace_back());
}

// A list of records, each read by its own FromJson.
template <class Record>
void Convert(const char* key, const json& v, std::vector<std::shared_ptr<Record>>& out) {
  out.clear();
  if (v.is_null()) return;
  if (!v.is_array()) Misfit(key, v, "list");
  for (const auto& item : v) out.push_back(item.is_null() ? nullptr : Record::FromJson(item));
}

template <class T>
void Read(const json& object, const char* key, T& field) {
  if (auto it = object.find(key); it != object.end()) Convert(key, *it, field);
}

inline void RequireObject(const json& value, const char* record) {
  if (!value.is_object())
    throw json::type_error::create(302, std::string(record) + " must be a JSON object, not " + value.type_name(), &value);
}

}  // namespace JsonFields
