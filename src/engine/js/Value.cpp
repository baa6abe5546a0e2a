/*
 * Moves values between scripts and host code: CallContext hands out a running call's arguments and
 * receiver as Value objects, Value reads them, and ValueOut writes results back. A Value holds a
 * raw engine handle, where null counts as undefined, so a failed lookup can be passed on like any
 * other value. A ValueOut writes either to the return value of the running callback or to a
 * caller's slot, which is how object properties and array elements are built. The handles are
 * local ones, so all of this must run inside an open handle scope, and no Value may outlive it.
 */
#include "engine/js/Value.h"

#include <cmath>
#include <limits>

#include "engine/js/CallContext.h"
#include "engine/js/HostTask.h"
#include "engine/js/ScriptCallRunHold.h"
#include "engine/js/V8State.h"

namespace JS {

using detail::L;
using detail::P;

namespace {

// Turns the null pointer into a real undefined, so the engine calls below never see an empty
// handle. A slot that a write callback left untouched becomes undefined the same way.
v8::Local<v8::Value> Local(void* raw, v8::Isolate* isolate) {
  return raw ? L(raw) : v8::Local<v8::Value>(v8::Undefined(isolate));
}

// Small integers are read straight from the handle, without a call into the engine: the
// common case of every numeric argument.
inline bool SmallInteger(void* raw, int& out) {
  if (!raw) return false;
  // The raw pointer leads to the engine's tagged word. Without the heap object tag, the word
  // itself holds the integer; otherwise it points to a heap object, and the caller takes the
  // slower path.
  const auto tagged = *static_cast<const v8::internal::Address*>(raw);
  if (v8::internal::Internals::HasHeapObjectTag(tagged)) return false;
  out = v8::internal::Internals::SmiValue(tagged);
  return true;
}

// The engine's ToInt32 for a number: truncation toward zero, modulo 2^32.
std::uint32_t NumberToUint32(double d) {
  if (!std::isfinite(d)) return 0;
  double t = std::trunc(d);
  // fmod keeps the sign of its operand, hence the correction below. For -1.5, trunc gives -1,
  // adding 2^32 gives 4294967295, and ToInt32 casts that back to -1.
  double m = std::fmod(t, 4294967296.0);
  if (m < 0) m += 4294967296.0;
  return static_cast<std::uint32_t>(m);
}

template <class Int>
Int NumberToInt64(double d) {
  if (!std::isfinite(d)) return 0;
  const double t = std::trunc(d);
  // Out-of-range numbers saturate, since casting them would be undefined behaviour. The int64
  // maximum becomes 2^63 as a double, so the comparison below must include equality. For uint64
  // the minimum is 0, so -5 gives 0.
  if (t <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (t >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(t);
}

// Any other value: the engine's own conversion, with a throwing valueOf swallowed.
double LooseNumber(v8::Isolate* isolate, v8::Local<v8::Value> v) {
  if (v->IsNumber()) return v.As<v8::Number>()->Value();
  // Handled before NumberValue, which throws for a BigInt. Only the low 64 bits count, read as
  // signed: 2^64 gives 0.
  if (v->IsBigInt()) return static_cast<double>(v.As<v8::BigInt>()->Int64Value());
  // The conversion can run script code such as valueOf. A throw ends here and yields 0, as does
  // text that is no number; a value that already is the number NaN was returned unchanged above.
  v8::TryCatch tc(isolate);
  double d = v->NumberValue(isolate->GetCurrentContext()).FromMaybe(0.0);
  return std::isnan(d) ? 0.0 : d;
}

}  // namespace

#define JS_ISO (env_->isolate)
#define JS_V (Local(local_, JS_ISO))

// The order of the tests matters: functions are objects too, so they are settled before the wrap
// test, and a function that wraps a host callback counts as a host object. Arrays have no kind of
// their own and come out as Object.
ValueKind Value::Kind() const {
  auto v = JS_V;
  if (v->IsUndefined()) return ValueKind::Undefined;
  if (v->IsNull()) return ValueKind::Null;
  if (v->IsBoolean()) return ValueKind::Boolean;
  if (v->IsNumber()) return ValueKind::Number;
  if (v->IsString()) return ValueKind::String;
  if (v->IsBigInt()) return ValueKind::BigInt;
  if (v->IsFunction()) return detail::CallbackWrapOf(env_, v) ? ValueKind::HostObject : ValueKind::Function;
  if (v->IsArrayBuffer() || v->IsArrayBufferView()) return ValueKind::ArrayBuffer;
  if (detail::WrapOf(v)) return ValueKind::HostObject;
  return ValueKind::Object;
}

// A null handle is undefined but not null, so this test and IsNullOrUndefined accept it while the
// other type tests reject it.
bool Value::IsUndefined() const { return !local_ || JS_V->IsUndefined(); }
bool Value::IsNull() const { return local_ && JS_V->IsNull(); }
bool Value::IsNullOrUndefined() const { return !local_ || JS_V->IsNullOrUndefined(); }
bool Value::IsBoolean() const { return local_ && JS_V->IsBoolean(); }
bool Value::IsNumber() const {
  int small;
  return SmallInteger(local_, small) || (local_ && JS_V->IsNumber());
}
bool Value::IsString() const { return local_ && JS_V->IsString(); }
bool Value::IsBigInt() const { return local_ && JS_V->IsBigInt(); }
bool Value::IsFunction() const { return local_ && JS_V->IsFunction(); }
bool Value::IsArrayBuffer() const { return local_ && (JS_V->IsArrayBuffer() || JS_V->IsArrayBufferView()); }
bool Value::IsObject() const { return local_ && JS_V->IsObject(); }

bool Value::ToBoolean() const { return local_ && JS_V->BooleanValue(JS_ISO); }

double Value::ToNumber() const {
  int small;
  if (SmallInteger(local_, small)) return small;
  return local_ ? LooseNumber(JS_ISO, JS_V) : 0.0;
}

std::int32_t Value::ToInt32() const { return static_cast<std::int32_t>(ToUint32()); }

std::uint32_t Value::ToUint32() const {
  int small;
  if (SmallInteger(local_, small)) return static_cast<std::uint32_t>(small);
  if (!local_) return 0;
  auto v = JS_V;
  if (v->IsInt32()) return static_cast<std::uint32_t>(v.As<v8::Int32>()->Value());
  // Taken straight from the BigInt, because a detour through double would lose low bits above
  // 2^53. The cast keeps the low 32 bits: 2^32 + 5 gives 5.
  if (v->IsBigInt()) return static_cast<std::uint32_t>(v.As<v8::BigInt>()->Uint64Value());
  return NumberToUint32(LooseNumber(JS_ISO, v));
}

// Stricter than ToInt32: only BigInts and numbers are converted. The string "12" gives 0 here but
// 12 there.
std::int64_t Value::ToInt64() const {
  if (!local_) return 0;
  auto v = JS_V;
  if (v->IsBigInt()) return v.As<v8::BigInt>()->Int64Value();
  if (v->IsNumber()) return NumberToInt64<std::int64_t>(v.As<v8::Number>()->Value());
  return 0;
}

std::uint64_t Value::ToUint64() const {
  if (!local_) return 0;
  auto v = JS_V;
  // A BigInt wraps where a number saturates: the BigInt -1 gives 2^64 - 1, the number -1 gives 0.
  if (v->IsBigInt()) return v.As<v8::BigInt>()->Uint64Value();
  if (v->IsNumber()) return NumberToInt64<std::uint64_t>(v.As<v8::Number>()->Value());
  return 0;
}

std::string Value::ToString() const {
  // Keeps the words "null" and "undefined" out of host strings; both become empty text.
  if (IsNullOrUndefined()) return {};
  return detail::Utf8(JS_ISO, JS_V);
}

// Returns a copy, so later script writes to the buffer do not reach the host's bytes.
std::vector<std::uint8_t> Value::ToBytes() const {
  if (!local_) return {};
  auto v = JS_V;
  if (v->IsArrayBuffer()) {
    auto store = v.As<v8::ArrayBuffer>()->GetBackingStore();
    auto* data = static_cast<const std::uint8_t*>(store->Data());
    return std::vector<std::uint8_t>(data, data + store->ByteLength());
  }
  if (v->IsArrayBufferView()) {
    // Only the window of the view is copied: a 4-byte view at offset 8 of a 16-byte buffer gives 4
    // bytes.
    auto view = v.As<v8::ArrayBufferView>();
    std::vector<std::uint8_t> bytes(view->ByteLength());
    if (!bytes.empty()) view->CopyContents(bytes.data(), bytes.size());
    return bytes;
  }
  return {};
}

const HostHandle* Value::Handle() const {
  if (!local_) return nullptr;
  auto* wrap = detail::WrapOf(JS_V);
  // Points into the wrap, which keeps ownership; use it while the script object is alive and do
  // not store it.
  return wrap ? &wrap->handle : nullptr;
}

void* Value::HostAs(const TypeInfo* type) const {
  const HostHandle* h = Handle();
  return h ? h->As(type) : nullptr;
}

const std::shared_ptr<CallbackTargetBase>* Value::HostCallback() const {
  if (!local_) return nullptr;
  auto* wrap = detail::CallbackWrapOf(env_, JS_V);
  return wrap ? &wrap->target : nullptr;
}

std::shared_ptr<ScriptFunction> Value::Function() const {
  if (!local_ || !JS_V->IsFunction()) return nullptr;
  return env_->MakeFunctionRef(JS_V.As<v8::Function>());
}

Value Value::Get(std::string_view key) const {
  if (!IsObject()) return Value(env_, nullptr);
  // A getter or proxy may throw; the exception is swallowed and the property reads as undefined,
  // just like a missing one.
  v8::TryCatch tc(JS_ISO);
  v8::Local<v8::Value> out;
  if (!JS_V.As<v8::Object>()->Get(env_->Context(), detail::Str(JS_ISO, key)).ToLocal(&out)) return Value(env_, nullptr);
  return Value(env_, P(out));
}

void Value::SetWith(std::string_view key, const std::function<void(ValueOut&)>& write) const {
  if (!IsObject()) return;
  // The value is first written to a local slot and then stored as the property, so `write` needs
  // no knowledge of the target object.
  void* slot = nullptr;
  ValueOut out(env_, &slot, false);
  write(out);
  JS_V.As<v8::Object>()->Set(env_->Context(), detail::Str(JS_ISO, key), Local(slot, JS_ISO)).FromMaybe(false);
}

std::vector<std::string> Value::Keys() const {
  std::vector<std::string> keys;
  if (!IsObject()) return keys;
  v8::Local<v8::Array> names;
  // Own enumerable names only; symbols and inherited properties are left out.
  if (!JS_V.As<v8::Object>()->GetOwnPropertyNames(env_->Context()).ToLocal(&names)) return keys;
  for (std::uint32_t i = 0; i < names->Length(); ++i) {
    v8::Local<v8::Value> name;
    if (names->Get(env_->Context(), i).ToLocal(&name)) keys.push_back(detail::Utf8(JS_ISO, name));
  }
  return keys;
}

std::uint32_t Value::Length() const {
  // Real arrays only: typed arrays and objects with a length property give 0.
  if (!local_ || !JS_V->IsArray()) return 0;
  return JS_V.As<v8::Array>()->Length();
}

Value Value::At(std::uint32_t index) const {
  if (!local_ || !JS_V->IsArray()) return Value(env_, nullptr);
  v8::Local<v8::Value> out;
  if (!JS_V.As<v8::Array>()->Get(env_->Context(), index).ToLocal(&out)) return Value(env_, nullptr);
  return Value(env_, P(out));
}

#undef JS_V

// ValueOut ------------------------------------------------------------------------------------

namespace {
v8::ReturnValue<v8::Value> Ret(void* info) {
  return static_cast<const v8::FunctionCallbackInfo<v8::Value>*>(info)->GetReturnValue();
}
}  // namespace

// In return mode slot_ is the engine's callback info, otherwise the address of a pointer that
// receives the raw handle. That handle is not rooted by the slot, so it must be used before the
// handle scope closes.
void ValueOut::Put(void* local) {
  if (return_) Ret(slot_).Set(L(local));
  else *static_cast<void**>(slot_) = local;
}

void ValueOut::SetUndefined() {
  // Simple values go straight into the return value, which saves creating a handle; only slot mode
  // needs one. The setters for booleans and numbers below do the same.
  if (return_) Ret(slot_).SetUndefined();
  else Put(P(v8::Undefined(JS_ISO)));
}
void ValueOut::SetNull() {
  if (return_) Ret(slot_).SetNull();
  else Put(P(v8::Null(JS_ISO)));
}
void ValueOut::SetBoolean(bool v) {
  if (return_) Ret(slot_).Set(v);
  else Put(P(v8::Boolean::New(JS_ISO, v)));
}
void ValueOut::SetNumber(double v) {
  if (return_) Ret(slot_).Set(v);
  else Put(P(detail::NumberValue(env_, v)));
}
void ValueOut::SetInt32(std::int32_t v) {
  if (return_) Ret(slot_).Set(v);
  else Put(P(v8::Integer::New(JS_ISO, v)));
}
void ValueOut::SetUint32(std::uint32_t v) {
  if (return_) Ret(slot_).Set(v);
  else Put(P(v8::Integer::NewFromUnsigned(JS_ISO, v)));
}
void ValueOut::SetBigInt(std::int64_t v) { Put(P(v8::BigInt::New(JS_ISO, v))); }
void ValueOut::SetBigUint(std::uint64_t v) { Put(P(v8::BigInt::NewFromUnsigned(JS_ISO, v))); }
void ValueOut::SetString(std::string_view v) { Put(P(detail::Str(JS_ISO, v))); }

void ValueOut::SetArrayBuffer(const std::uint8_t* data, std::size_t size) {
  auto buffer = v8::ArrayBuffer::New(JS_ISO, size);
  // The bytes are copied, so the caller may free `data` afterwards. With size 0 the pointer is not
  // touched and may be null.
  if (size) std::memcpy(buffer->GetBackingStore()->Data(), data, size);
  Put(P(buffer));
}

// Writes an Error object as an ordinary value, for instance as a callback argument; nothing is
// thrown, unlike CallContext::Throw.
void ValueOut::SetError(std::string_view message) {
  Put(P(v8::Exception::Error(detail::Str(JS_ISO, message))));
}

void ValueOut::SetHostObject(HostHandle handle, bool keepIdentity) {
  Put(P(env_->WrapObject(std::move(handle), keepIdentity)));
}

void ValueOut::SetCallback(const std::shared_ptr<CallbackTargetBase>& target) {
  Put(P(env_->WrapCallback(target)));
}

void ValueOut::SetValue(const Value& v) { Put(P(Local(v.Raw(), JS_ISO))); }

void ValueOut::SetArray(std::size_t count, const std::function<void(std::size_t, ValueOut&)>& fill) {
  auto context = env_->Context();
  auto array = v8::Array::New(JS_ISO, static_cast<int>(count));
  for (std::size_t i = 0; i < count; ++i) {
    // Every element gets a fresh slot, so one that `fill` skips becomes undefined instead of
    // repeating its predecessor.
    void* slot = nullptr;
    ValueOut out(env_, &slot, false);
    fill(i, out);
    array->Set(context, static_cast<std::uint32_t>(i), Local(slot, JS_ISO)).FromMaybe(false);
  }
  Put(P(array));
}

// keys[i] is paired with the value from fill(i). A repeated key is stored twice and the later
// value stays: keys a, b, a leave two properties, with a taken from index 2.
void ValueOut::SetObject(const std::vector<std::string>& keys,
                         const std::function<void(std::size_t, ValueOut&)>& fill) {
  auto context = env_->Context();
  auto object = v8::Object::New(JS_ISO);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    void* slot = nullptr;
    ValueOut out(env_, &slot, false);
    fill(i, out);
    object->Set(context, detail::Str(JS_ISO, keys[i]), Local(slot, JS_ISO)).FromMaybe(false);
  }
  Put(P(object));
}

// CallContext ---------------------------------------------------------------------------------

namespace {
const v8::FunctionCallbackInfo<v8::Value>& Info(void* info) {
  return *static_cast<const v8::FunctionCallbackInfo<v8::Value>*>(info);
}
}  // namespace

// An index beyond the arguments passed reads as undefined, so optional parameters need no count
// check here.
Value CallContext::Arg(int index) const { return Value(env_, P(Info(info_)[index])); }
Value CallContext::This() const { return Value(env_, P(Info(info_).This())); }
bool CallContext::IsConstructCall() const { return Info(info_).IsConstructCall(); }
int CallContext::EnvIndex() const { return env_->index; }

// Only sets the pending exception on the engine; C++ execution goes on after it, so the caller
// must still leave the callback, for example by throwing ScriptExceptionPending.
void CallContext::Throw(std::string_view message) {
  env_->isolate->ThrowException(v8::Exception::Error(detail::Str(env_->isolate, message)));
}

#undef JS_ISO

}  // namespace JS

namespace JS {
void ValueOut::SetTask(std::shared_ptr<HostTask> task) {
  if (!task) {
    SetNull();
    return;
  }
  // The shared handle keeps the task alive for its script object. Identity is not kept, so scripts
  // must not rely on getting the same object for the same task.
  SetHostObject(HostHandle::Shared(std::move(task)), false);
}
}  // namespace JS
