#pragma once
// A value crossing the Java bridge: the argument and result kinds the Java side knows.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

class JavaTarget;

// A failure on the Java side (a missing class, method or field, or a Java exception).
class AndroidJavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JavaValue {
 public:
  enum class Kind { Null, Boolean, Int, Long, Float, Double, String, Bytes, Object };
  using Bytes = std::vector<std::int8_t>;
  using Object = std::shared_ptr<JavaTarget>;

  JavaValue() = default;
  JavaValue(std::nullptr_t) {}
  JavaValue(bool v) : value_(v) {}
  JavaValue(std::int32_t v) : value_(v) {}
  JavaValue(std::int64_t v) : value_(v) {}
  JavaValue(float v) : value_(v) {}
  JavaValue(double v) : value_(v) {}
  JavaValue(std::string v) : value_(std::move(v)) {}
  JavaValue(const char* v) : value_(std::string(v)) {}
  JavaValue(Bytes v) : value_(std::move(v)) {}
  JavaValue(Object v) {
    if (v) value_ = std::move(v);
  }

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }

  // Each read fails with AndroidJavaException when the value is of another kind, as a
  // mismatched Java signature would. Strings, byte arrays and objects may also be null.
  bool AsBool() const;
  std::int32_t AsInt() const;
  std::int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  std::string AsString() const;  // null reads as ""
  bool IsNullOrEmptyString() const;
  const Bytes* AsBytes() const;  // nullptr for null
  Object AsObject() const;       // empty for null

  // "int 10", "string \"x\"", "null": for call records and failure texts.
  std::string Describe() const;

  friend bool operator==(const JavaValue&, const JavaValue&) = default;

 private:
  std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, double, std::string, Bytes,
               Object>
      value_;
};

const char* JavaKindName(JavaValue::Kind kind);

}  // namespace Engine
