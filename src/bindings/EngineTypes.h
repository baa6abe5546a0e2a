#pragma once
// How engine types cross to scripts. Every binding that passes engine values or engine objects
// includes this header (it must be seen by every user of those conversions):
//   - maths records are host values: a script holds a copy;
//   - scene objects and components are watched: a script holding one that the engine has
//     destroyed reads it as none, and using it raises a null-reference host exception.
#include <type_traits>

#include "engine/js/Binding.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

JS_VALUE_TYPE(Engine::Vector2);
JS_VALUE_TYPE(Engine::Vector3);
JS_VALUE_TYPE(Engine::Vector4);
JS_VALUE_TYPE(Engine::Quaternion);
JS_VALUE_TYPE(Engine::Color);
JS_VALUE_TYPE(Engine::Rect);
JS_VALUE_TYPE(Engine::Ray);
JS_VALUE_TYPE(Engine::RaycastHit);

template <class T>
struct JS::HostTraits<T, std::enable_if_t<std::is_base_of_v<Engine::Object, T>>> {
  static HostHandle Wrap(T* object) {
    if (!object) return {};
    Engine::Ref<T> ref(object);
    return HostHandle::Watched<T>(object, [ref]() -> T* { return ref.get(); });
  }
};

// Engine references held by host fields cross as the object they name, or null.
template <class T>
struct JS::Convert<Engine::Ref<T>> {
  static bool TryRead(const Value& v, Engine::Ref<T>& out) {
    T* raw = nullptr;
    if (!Convert<T*>::TryRead(v, raw)) return false;
    out = raw;
    return true;
  }
  static Engine::Ref<T> Read(const Value& v) { return Engine::Ref<T>(Convert<T*>::Read(v)); }
  static void Write(ValueOut& out, const Engine::Ref<T>& v) { Convert<T*>::Write(out, v.get()); }
};
