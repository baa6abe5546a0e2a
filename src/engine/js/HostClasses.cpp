// Host classes on the script side: one function template per bound type, built from its member
// table on first use; one script object per live host object; member calls guarded.
#include "engine/core/MainThread.h"
#include "engine/js/V8State.h"
#include "engine/log/Log.h"

namespace JS::detail {

// Carries host objects, members and callbacks into V8 and back. A class template hands V8 a
// pointer to its record, and the trampolines use it to find the host code, build a CallContext and
// run the call with its failures turned into script exceptions. Attach ties a script object to a
// heap-allocated wrap through two internal fields, which WrapOf reads on each member call. The
// wraps are owned by the environment's tables and go either through the two weak passes or in
// DisposeAll. Script functions held by the host share a locked life record, so their last
// reference may drop on another thread or after disposal.
const int kWrapTag = 0x5157;

v8::Local<v8::String> Str(v8::Isolate* isolate, std::string_view text) {
  // A text the engine cannot hold (longer than its longest string) must not end the process.
  v8::Local<v8::String> made;
  // The byte count is checked before the cast to int, so a huge size cannot wrap into a small or
  // negative length. NewFromUtf8 can still give an empty result, and then the literal below is
  // used too.
  if (text.size() <= static_cast<std::size_t>(v8::String::kMaxLength) &&
      v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal, static_cast<int>(text.size()))
          .ToLocal(&made))
    return made;
  return v8::String::NewFromUtf8Literal(isolate, "(a text too long for the script engine)");
}

std::string Utf8(v8::Isolate* isolate, v8::Local<v8::Value> value) {
  if (value.IsEmpty()) return {};
  if (value->IsString()) {
    auto s = value.As<v8::String>();
    // The string is sized first and then filled without a terminator, so embedded zero characters
    // survive and no extra byte is written past the buffer.
    std::string out(s->Utf8Length(isolate), '\0');
    s->WriteUtf8(isolate, out.data(), static_cast<int>(out.size()), nullptr, v8::String::NO_NULL_TERMINATION);
    return out;
  }
  // Converting another kind of value may run a script's toString, which can throw. The local
  // TryCatch keeps that exception from reaching the caller, and the text is then empty.
  v8::TryCatch tc(isolate);
  v8::String::Utf8Value text(isolate, value);
  return *text ? std::string(*text, text.length()) : std::string();
}

ScriptException HeapExhaustedError(EnvState* env) {
  return ScriptException("script heap exhausted", "script heap exhausted" + env->heapStack);
}

ScriptException Caught(v8::Isolate* isolate, v8::Local<v8::Context> context, v8::TryCatch& tc) {
  // This case comes first because a terminated run has no script error worth reading; the heap
  // report carries the stack text kept in the environment instead.
  if (auto* env = static_cast<EnvState*>(isolate->GetData(0)); env && env->heapExhausted && tc.HasTerminated())
    return HeapExhaustedError(env);
  v8::Local<v8::Value> exception = tc.Exception();
  std::string message = exception.IsEmpty() ? "script terminated" : Utf8(isolate, exception);
  std::string stack;
  v8::Local<v8::Value> trace;
  if (tc.StackTrace(context).ToLocal(&trace) && trace->IsString()) stack = Utf8(isolate, trace);
  // Errors without frames (syntax errors) still say where they stand.
  v8::Local<v8::Message> m = tc.Message();
  if (stack.find("\n    at ") == std::string::npos && !m.IsEmpty()) {
    stack = (stack.empty() ? message : stack) + "\n    at " + Utf8(isolate, m->GetScriptResourceName()) + ":" +
            std::to_string(m->GetLineNumber(context).FromMaybe(0));
  }
  return ScriptException(std::move(message), std::move(stack));
}

// A host exception's text: a script error that passed through host members on its way carries
// each member's text in its own, so without a cap a deep recursion grows it without bound.
constexpr std::size_t kHostExceptionTextCap = 16 * 1024;

// Keeps the first and last 8192 bytes of a longer text. For 20000 ASCII bytes head is 8192 and
// tail is 11808, so 3616 bytes are reported as cut. Next to a multi-byte character head moves back
// and tail moves forward, so the cut only grows. The marker line comes on top of the cap.
std::string Capped(std::string text) {
  if (text.size() <= kHostExceptionTextCap) return text;
  const std::size_t keep = kHostExceptionTextCap / 2;
  std::size_t head = keep, tail = text.size() - keep;
  // Cut between characters, not inside one.
  while (head > 0 && (static_cast<unsigned char>(text[head]) & 0xC0) == 0x80) --head;
  while (tail < text.size() && (static_cast<unsigned char>(text[tail]) & 0xC0) == 0x80) ++tail;
  return text.substr(0, head) + "\n... (" + std::to_string(tail - head) + " bytes cut) ...\n" + text.substr(tail);
}

// Must be called from inside a catch handler: the bare throw below raises the current exception
// again to sort it by type, and without one the process would end. The message "boom" without a
// stack, raised in Foo.Bar, becomes "c# exception:boom,stack:  at Foo.Bar".
void RaiseHostException(CallContext& ctx, const std::string& where) {
  auto raise = [&](const std::string& message, const std::string& stack) {
    // A script stopped by the engine (its heap ran out) unwinds without an exception.
    if (ctx.Env()->isolate->IsExecutionTerminating()) return;
    ctx.Throw(Capped("c# exception:" + message + ",stack:" + (stack.empty() ? "  at " + where : stack)));
  };
  try {
    // The handlers are tried in order, so the two types that carry a stack of their own are
    // matched ahead of std::exception, for which the member's name stands in.
    throw;
  } catch (const ScriptException& e) {
    raise(e.Message(), e.Stack());
  } catch (const HostException& e) {
    raise(e.what(), e.StackTrace());
  } catch (const std::exception& e) {
    raise(e.what(), {});
  } catch (...) {
    raise("unknown host exception", {});
  }
}

// Every object of the engine's API object types in an environment is an instance of a host
// class template (class prototypes and plain objects are ordinary objects), and every such
// template has the two internal fields. That lets the hot path read the fields straight from
// the object, as the engine's own inline accessors do.
ObjectWrap* WrapOf(v8::Local<v8::Value> value) {
  using A = v8::internal::Address;
  using I = v8::internal::Internals;
  const A obj = *reinterpret_cast<const A*>(P(value));
  // Small integers are stored in the tagged word itself and have no heap object behind them, so
  // they must be turned away before the instance type is read.
  if (!I::HasHeapObjectTag(obj)) return nullptr;
  const int type = I::GetInstanceType(obj);
  if (type < I::kFirstJSApiObjectType || type > I::kLastJSApiObjectType) return nullptr;
#if defined(V8_SANDBOXED_EXTERNAL_POINTERS) || defined(V8_ENABLE_CHECKS)
  // Here the fields are read through the public accessors, because with sandboxed external
  // pointers a slot does not hold the plain address that the raw read below expects.
  auto object = value.As<v8::Object>();
  if (object->InternalFieldCount() != 2 || object->GetAlignedPointerFromInternalField(0) != &kWrapTag) return nullptr;
  return static_cast<ObjectWrap*>(object->GetAlignedPointerFromInternalField(1));
#else
  // Field 0 follows the object header and field 1 lies one embedder slot further. The tag is
  // matched by the address of kWrapTag, not by its value, so Attach must store that same address.
  const int field0 = I::kJSObjectHeaderSize;
  if (I::ReadRawField<A>(obj, field0) != reinterpret_cast<A>(&kWrapTag)) return nullptr;
  return reinterpret_cast<ObjectWrap*>(I::ReadRawField<A>(obj, field0 + I::kEmbedderDataSlotSize));
#endif
}

// Finds the wrap that WrapCallback stored under a private key. An ordinary script function has no
// such property, so the lookup gives undefined, which is not an External, and the result is
// nullptr.
CallbackWrap* CallbackWrapOf(EnvState* env, v8::Local<v8::Value> value) {
  if (!value->IsFunction()) return nullptr;
  v8::Local<v8::Value> held;
  if (!value.As<v8::Object>()->GetPrivate(env->Context(), env->callbackKey.Get(env->isolate)).ToLocal(&held) ||
      !held->IsExternal())
    return nullptr;
  return static_cast<CallbackWrap*>(held.As<v8::External>()->Value());
}

namespace {

const v8::FunctionCallbackInfo<v8::Value>* InfoPtr(const v8::FunctionCallbackInfo<v8::Value>& info) {
  return &info;
}

void* InfoRaw(const v8::FunctionCallbackInfo<v8::Value>& info) {
  return const_cast<v8::FunctionCallbackInfo<v8::Value>*>(InfoPtr(info));
}

void MemberTrampoline(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* md = static_cast<MemberData*>(info.Data().As<v8::External>()->Value());
  CallContext ctx(md->env, InfoRaw(info), info.Length());
  const HostHandle* self = nullptr;
  // For an instance member called on something that is not a host object, self stays null and the
  // bound callback receives that null. Static members get null as well.
  if (!md->isStatic) {
    if (ObjectWrap* wrap = WrapOf(info.This())) self = &wrap->handle;
  }
  Guarded(ctx, [md] { return md->cls->type->DisplayName() + "." + md->name; }, [&] {
    // Lazy members are resolved on their first call and kept in their record. If resolving throws
    // or gives nothing, the record stays empty and the next call tries again.
    if (!md->callback && md->resolve) md->callback = md->resolve();
    if (!md->callback) throw HostException("member " + md->name + " is not available");
    md->callback(ctx, self, info.Length(), md->env->index);
  });
}

void ConstructorTrampoline(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* entry = static_cast<ClassEntry*>(info.Data().As<v8::External>()->Value());
  EnvState* env = static_cast<EnvState*>(info.GetIsolate()->GetData(0));
  CallContext ctx(env, InfoRaw(info), info.Length());
  const std::string& display = entry->type->DisplayName();
  // A plain call without new ends here, as does any type whose table has no constructor, including
  // the empty tables made by EnsureClass.
  if (!info.IsConstructCall() || !entry->table.constructor) {
    ctx.Throw("invalid arguments to " + display + " constructor");
    return;
  }
  Guarded(ctx, [&] { return display + ".ctor"; }, [&] {
    HostHandle made = entry->table.constructor(ctx, info.Length(), env->index);
    if (!made) return;  // the constructor raised its own script exception
    // Registering the identity makes a later WrapObject of the same host object return this script
    // object rather than a second one.
    env->Attach(info.This(), std::move(made), true);
  });
}

void CallbackTrampoline(const v8::FunctionCallbackInfo<v8::Value>& info) {
  auto* wrap = static_cast<CallbackWrap*>(info.Data().As<v8::External>()->Value());
  CallContext ctx(wrap->env, InfoRaw(info), info.Length());
  auto target = wrap->target;  // the call may drop the last script reference
  Guarded(ctx, [] { return std::string("callback"); }, [&] { target->CallFromScript(ctx); });
}

void ObjectWeakSecondPass(const v8::WeakCallbackInfo<ObjectWrap>& data) {
  ObjectWrap* wrap = data.GetParameter();
  EnvState* env = wrap->env;
  env->wraps.erase(wrap);
  if (wrap->identity) {
    // The entry may already belong to a newer wrap, since WrapObject replaces one whose host
    // object is gone or whose handle was reset. It is erased only if it still points to this wrap.
    auto it = env->identity.find(wrap->key);
    if (it != env->identity.end() && it->second == wrap) env->identity.erase(it);
  }
  delete wrap;  // may release the host object; engine calls are allowed in this pass
}

// V8 allows a first pass to do little more than reset the handle, and requires that reset.
// Everything that may run host code or call the engine waits for the second pass.
void ObjectWeakFirstPass(const v8::WeakCallbackInfo<ObjectWrap>& data) {
  data.GetParameter()->object.Reset();
  data.SetSecondPassCallback(ObjectWeakSecondPass);
}

void CallbackWeakSecondPass(const v8::WeakCallbackInfo<CallbackWrap>& data) {
  CallbackWrap* wrap = data.GetParameter();
  auto& map = wrap->env->callbackWraps;
  auto it = map.find(wrap->target.get());
  // WrapCallback may have put a new wrap for the same target here between the two passes, and that
  // one must stay.
  if (it != map.end() && it->second == wrap) map.erase(it);
  delete wrap;
}

void CallbackWeakFirstPass(const v8::WeakCallbackInfo<CallbackWrap>& data) {
  data.GetParameter()->function.Reset();
  data.SetSecondPassCallback(CallbackWeakSecondPass);
}

// Takes the part after the last dot: "A.B.C" gives "C", and a name without a dot is returned
// whole.
std::string ShortName(const std::string& fullName) {
  auto dot = fullName.rfind('.');
  return dot == std::string::npos ? fullName : fullName.substr(dot + 1);
}

}  // namespace

ClassEntry* EnvState::EnsureClass(const TypeInfo* type) {
  auto it = classes.find(type);
  if (it != classes.end()) return it->second.get();
  // A type handed to scripts without a binding of its own: an empty member table.
  auto entry = std::make_unique<ClassEntry>();
  entry->type = type;
  // The entry lives behind a unique_ptr, so this address stays the same when the map grows.
  // Templates keep it in an External, so entries must not be replaced while scripts can run.
  ClassEntry* raw = entry.get();
  classes.emplace(type, std::move(entry));
  return raw;
}

v8::Local<v8::FunctionTemplate> EnvState::Template(ClassEntry* entry) {
  if (!entry->tmpl.IsEmpty()) return entry->tmpl.Get(isolate);
  if (!entry->loaded) {
    // Set before the loader runs, so a loader that comes back here for the same type does not
    // start itself again.
    entry->loaded = true;
    if (entry->loader) entry->table = entry->loader();
  }
  auto ft = v8::FunctionTemplate::New(isolate, ConstructorTrampoline, v8::External::New(isolate, entry));
  ft->SetClassName(Str(isolate, ShortName(entry->type->DisplayName())));
  ft->InstanceTemplate()->SetInternalFieldCount(2);
  // The base template is built first, recursively up to the root, and inherited members are then
  // found through the prototype chain.
  if (entry->type->base) ft->Inherit(Template(EnsureClass(entry->type->base)));

  auto add = [&](const std::string& name, bool isStatic, MemberCallback cb,
                 std::function<MemberCallback()> resolve) {
    // The address of the new record goes into the template's External, so members must be a
    // container that leaves its elements in place when it grows.
    members.push_back({this, entry, name, isStatic, std::move(cb), std::move(resolve)});
    // The empty signature means V8 does not check the receiver; MemberTrampoline works out self on
    // its own. Using such a member with new throws.
    return v8::FunctionTemplate::New(isolate, MemberTrampoline, v8::External::New(isolate, &members.back()),
                                     v8::Local<v8::Signature>(), 0, v8::ConstructorBehavior::kThrow);
  };
  for (auto& [key, cb] : entry->table.methods) {
    auto fn = add(key.name, key.isStatic, cb, {});
    if (key.isStatic) ft->Set(Str(isolate, key.name), fn);
    else ft->PrototypeTemplate()->Set(Str(isolate, key.name), fn);
  }
  auto accessor = [&](const std::string& name, bool isStatic, v8::Local<v8::FunctionTemplate> getter,
                      v8::Local<v8::FunctionTemplate> setter) {
    if (isStatic) ft->SetAccessorProperty(Str(isolate, name), getter, setter);
    else ft->PrototypeTemplate()->SetAccessorProperty(Str(isolate, name), getter, setter);
  };
  for (auto& [name, prop] : entry->table.properties) {
    accessor(name, prop.isStatic, prop.getter ? add(name, prop.isStatic, prop.getter, {}) : v8::Local<v8::FunctionTemplate>(),
             prop.setter ? add(name, prop.isStatic, prop.setter, {}) : v8::Local<v8::FunctionTemplate>());
  }
  // These get a record with a resolver but no callback, so building the template does not resolve
  // them. Getter and setter have separate records and resolvers, and a missing one is passed as an
  // empty handle.
  for (auto& lazy : entry->table.lazyMembers) {
    if (lazy.kind == MemberKind::Method) {
      auto fn = add(lazy.name, lazy.isStatic, {}, lazy.resolve);
      if (lazy.isStatic) ft->Set(Str(isolate, lazy.name), fn);
      else ft->PrototypeTemplate()->Set(Str(isolate, lazy.name), fn);
    } else if (lazy.kind == MemberKind::Property || lazy.kind == MemberKind::Field) {
      accessor(lazy.name, lazy.isStatic,
               lazy.hasGetter ? add(lazy.name, lazy.isStatic, {}, lazy.resolve) : v8::Local<v8::FunctionTemplate>(),
               lazy.hasSetter ? add(lazy.name, lazy.isStatic, {}, lazy.resolveSetter) : v8::Local<v8::FunctionTemplate>());
    }
  }
  entry->tmpl.Reset(isolate, ft);
  return ft;
}

v8::Local<v8::Function> EnvState::ClassFunction(ClassEntry* entry) {
  if (!entry->function.IsEmpty()) return entry->function.Get(isolate);
  auto fn = Template(entry)->GetFunction(Context()).ToLocalChecked();
  entry->function.Reset(isolate, fn);
  return fn;
}

// The object must come from a class template, as the two internal fields have to exist. The new
// wrap takes the handle over and is deleted by the second weak pass or by DisposeAll. The script
// object is held weakly, so the wrap does not keep it alive.
ObjectWrap* EnvState::Attach(v8::Local<v8::Object> object, HostHandle handle, bool keepIdentity) {
  auto* wrap = new ObjectWrap{this, std::move(handle), {}, keepIdentity, {}};
  object->SetAlignedPointerInInternalField(0, const_cast<int*>(&kWrapTag));
  object->SetAlignedPointerInInternalField(1, wrap);
  wrap->object.Reset(isolate, object);
  wrap->object.SetWeak(wrap, ObjectWeakFirstPass, v8::WeakCallbackType::kParameter);
  wraps.insert(wrap);
  if (keepIdentity) {
    // WrapObject looks objects up by the same pair of handle key and root type, so the two places
    // must change together.
    wrap->key = {wrap->handle.Key(), wrap->handle.Type()->Root()};
    identity[wrap->key] = wrap;
  }
  return wrap;
}

v8::Local<v8::Value> EnvState::WrapObject(HostHandle handle, bool keepIdentity) {
  // An empty handle, or one whose host object is already gone, reaches the script as null.
  if (!handle || !handle.Get()) return v8::Null(isolate);
  if (keepIdentity) {
    auto it = identity.find({handle.Key(), handle.Type()->Root()});
    if (it != identity.end()) {
      ObjectWrap* known = it->second;
      if (known->handle.Get() && !known->object.IsEmpty()) return known->object.Get(isolate);
      identity.erase(it);  // the old script object stays, and reads as destroyed
    }
  }
  ClassEntry* entry = EnsureClass(handle.Type());
  ClassFunction(entry);
  // Creating the object from the instance template does not run ConstructorTrampoline, so no
  // second host object is constructed.
  auto object = Template(entry)->InstanceTemplate()->NewInstance(Context()).ToLocalChecked();
  Attach(object, std::move(handle), keepIdentity);
  return object;
}

v8::Local<v8::Value> EnvState::WrapCallback(const std::shared_ptr<CallbackTargetBase>& target) {
  if (!target) return v8::Null(isolate);
  // A target that came from a script function goes back as that function, so a round trip does not
  // add a wrapper around it.
  if (const ScriptFunction* script = target->Script()) {
    v8::Local<v8::Value> fn;
    void* slot = nullptr;
    ValueOut out(this, &slot, false);
    script->Write(out);
    return L(slot);
  }
  auto it = callbackWraps.find(target.get());
  if (it != callbackWraps.end() && !it->second->function.IsEmpty()) return it->second->function.Get(isolate);
  // The wrap shares ownership of the target, so the target's address, which is the map key, cannot
  // be reused by another target while the entry exists.
  auto* wrap = new CallbackWrap{this, target, {}};
  auto fn = v8::Function::New(Context(), CallbackTrampoline, v8::External::New(isolate, wrap), 0,
                              v8::ConstructorBehavior::kThrow)
                .ToLocalChecked();
  fn->SetPrivate(Context(), callbackKey.Get(isolate), v8::External::New(isolate, wrap)).FromMaybe(false);
  wrap->function.Reset(isolate, fn);
  wrap->function.SetWeak(wrap, CallbackWeakFirstPass, v8::WeakCallbackType::kParameter);
  callbackWraps[target.get()] = wrap;
  return fn;
}

std::shared_ptr<ScriptFunction> EnvState::MakeFunctionRef(v8::Local<v8::Function> fn) {
  auto context = Context();
  auto key = functionIdKey.Get(isolate);
  std::uint64_t id = 0;
  v8::Local<v8::Value> held;
  // The id is kept on the function under a private key, so repeated references to one function get
  // the same id. Convert<Callback> relies on this to find its cached target. Stored as a double,
  // ids are exact up to 2^53.
  if (fn->GetPrivate(context, key).ToLocal(&held) && held->IsNumber()) {
    id = static_cast<std::uint64_t>(held.As<v8::Number>()->Value());
  } else {
    id = nextFunctionId++;
    fn->SetPrivate(context, key, v8::Number::New(isolate, static_cast<double>(id))).FromMaybe(false);
  }
  auto* global = new v8::Global<v8::Value>(isolate, fn);
  {
    std::lock_guard lock(life->mutex);
    life->live.insert(global);
  }
  return std::make_shared<ScriptFunction>(life, global, id);
}

// Deletes the globals that ScriptFunction destructors queued on other threads. It must run where
// the isolate may be used. The list is swapped out under the lock and deleted after it, so those
// threads wait only briefly.
void EnvState::ReleasePending() {
  std::vector<v8::Global<v8::Value>*> pending;
  {
    std::lock_guard lock(life->mutex);
    pending.swap(life->pending);
    for (auto* g : pending) life->live.erase(g);
  }
  for (auto* g : pending) delete g;
}

void EnvState::DisposeAll() {
  disposing = true;
  // Host objects first: releasing them may drop callbacks that hold script functions.
  while (!wraps.empty()) {
    // Deleting a wrap can run host destructors that reach back into the environment, so the sets
    // are emptied before the batch is deleted, and the loop repeats if new wraps appeared.
    std::vector<ObjectWrap*> batch(wraps.begin(), wraps.end());
    wraps.clear();
    identity.clear();
    for (ObjectWrap* w : batch) delete w;
  }
  for (auto& [target, wrap] : callbackWraps) delete wrap;
  callbackWraps.clear();
  callbacks.clear();
  std::unordered_set<v8::Global<v8::Value>*> live;
  {
    std::lock_guard lock(life->mutex);
    // Queued globals are still in live, because only ReleasePending takes them out, so clearing
    // pending loses none of them. Clearing state under the same lock makes later ScriptFunction
    // destructors return early instead of deleting a global twice.
    live.swap(life->live);
    life->pending.clear();
    life->state = nullptr;
  }
  for (auto* g : live) delete g;
  for (auto& [type, entry] : classes) {
    entry->function.Reset();
    entry->tmpl.Reset();
  }
  classes.clear();
  members.clear();
  modules.clear();
  modulePaths.clear();
  moduleNatives.Reset();
  functionIdKey.Reset();
  callbackKey.Reset();
}

}  // namespace JS::detail

namespace JS {

std::string Describe(const std::exception& error) {
  if (const auto* script = dynamic_cast<const ScriptException*>(&error)) {
    const auto& stack = script->Stack();
    if (stack.empty()) return script->Message();
    // A script stack starts with the message already.
    return stack.starts_with(script->Message()) ? stack : script->Message() + "\n" + stack;
  }
  return error.what();
}

}  // namespace JS

// ScriptFunction ------------------------------------------------------------------------------

namespace JS {

ScriptFunction::ScriptFunction(std::shared_ptr<detail::EnvLife> life, void* global, std::uint64_t id)
    : life_(std::move(life)), global_(global), id_(id) {}

ScriptFunction::~ScriptFunction() {
  auto* global = static_cast<v8::Global<v8::Value>*>(global_);
  std::unique_lock lock(life_->mutex);
  if (!life_->state) return;  // the environment released it when it was disposed
  // A V8 global may not be released from a thread that does not hold the isolate, so other threads
  // only queue it for ReleasePending.
  if (Engine::IsMainThread()) {
    life_->live.erase(global);
    lock.unlock();
    delete global;
  } else {
    life_->pending.push_back(global);
  }
}

bool ScriptFunction::Alive() const {
  std::lock_guard lock(life_->mutex);
  return life_->state != nullptr;
}

void ScriptFunction::Write(ValueOut& out) const {
  detail::EnvState* env = out.Env();
  // The global belongs to the environment that made it, so a function from a disposed or different
  // environment is written as null.
  if (!Alive() || env != life_->state) {
    out.SetNull();
    return;
  }
  auto local = static_cast<v8::Global<v8::Value>*>(global_)->Get(env->isolate);
  void* raw = detail::P(local);
  out.SetValue(Value(env, raw));
}

}  // namespace JS
