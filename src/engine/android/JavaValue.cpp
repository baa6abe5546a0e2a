/*
 * Reads typed values out of the variant behind JavaValue. Each accessor compares the stored kind
 * with the one it wants and raises a Java-style ClassCastException text on a mismatch; no number
 * is converted, so AsLong on an Int fails. The kind is the variant's index, which ties the order
 * of the Kind entries to the order of the variant's alternatives.
 */
#include "engine/android/JavaValue.h"

#include <sstream>

namespace Engine {

const char* JavaKindName(JavaValue::Kind kind) {
  switch (kind) {
    case JavaValue::Kind::Null: return "null";
    case JavaValue::Kind::Boolean: return "boolean";
    case JavaValue::Kind::Int: return "int";
    case JavaValue::Kind::Long: return "long";
    case JavaValue::Kind::Float: return "float";
    case JavaValue::Kind::Double: return "double";
    case JavaValue::Kind::String: return "string";
    case JavaValue::Kind::Bytes: return "byte[]";
    case JavaValue::Kind::Object: return "object";
  }
  return "?";
}

namespace {

// The kinds are compared before std::get, so a mismatch surfaces as AndroidJavaException and not
// as std::bad_variant_access.
template <class T>
const T& Expect(const auto& value, JavaValue::Kind want, JavaValue::Kind have) {
  if (have != want) {
    throw AndroidJavaException(std::string("java.lang.ClassCastException: expected ") +
                               JavaKindName(want) + ", got " + JavaKindName(have));
  }
  return std::get<T>(value);
}

}  // namespace

bool JavaValue::AsBool() const { return Expect<bool>(value_, Kind::Boolean, kind()); }
std::int32_t JavaValue::AsInt() const { return Expect<std::int32_t>(value_, Kind::Int, kind()); }
std::int64_t JavaValue::AsLong() const { return Expect<std::int64_t>(value_, Kind::Long, kind()); }
float JavaValue::AsFloat() const { return Expect<float>(value_, Kind::Float, kind()); }
double JavaValue::AsDouble() const { return Expect<double>(value_, Kind::Double, kind()); }

std::string JavaValue::AsString() const {
  if (IsNull()) return {};
  return Expect<std::string>(value_, Kind::String, kind());
}

// Goes through AsString, so a value that is neither null nor a string raises instead of answering
// false.
bool JavaValue::IsNullOrEmptyString() const { return AsString().empty(); }

const JavaValue::Bytes* JavaValue::AsBytes() const {
  if (IsNull()) return nullptr;
  // Points into this value's own storage: the pointer is good while the value lives and is not
  // assigned to.
  return &Expect<Bytes>(value_, Kind::Bytes, kind());
}

JavaValue::Object JavaValue::AsObject() const {
  if (IsNull()) return {};
  return Expect<Object>(value_, Kind::Object, kind());
}

std::string JavaValue::Describe() const {
  std::ostringstream os;
  os << JavaKindName(kind());
  switch (kind()) {
    case Kind::Null: break;
    case Kind::Boolean: os << ' ' << (std::get<bool>(value_) ? "true" : "false"); break;
    case Kind::Int: os << ' ' << std::get<std::int32_t>(value_); break;
    case Kind::Long: os << ' ' << std::get<std::int64_t>(value_); break;
    case Kind::Float: os << ' ' << std::get<float>(value_); break;
    case Kind::Double: os << ' ' << std::get<double>(value_); break;
    case Kind::String: os << " \"" << std::get<std::string>(value_) << '"'; break;
    // Gives the element count, not the contents: three bytes read as "byte[][3]".
    case Kind::Bytes: os << '[' << std::get<Bytes>(value_).size() << ']'; break;
    case Kind::Object: os << ' ' << std::get<Object>(value_).get(); break;
  }
  return os.str();
}

}  // namespace Engine
