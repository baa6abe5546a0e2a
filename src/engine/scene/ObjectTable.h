#pragma once
// The table behind ObjectHandle: one slot per live object, with a generation count that moves
// on when the object goes, so stale handles are detected instead of followed.
#include "engine/scene/Object.h"

namespace Engine {

class ObjectTable {
 public:
  static void Register(Object& object);
  // The object reads as none from now on; its memory is not touched.
  static void Release(Object& object);
  static Object* Find(ObjectHandle handle);
  static std::size_t LiveCount();
};

}  // namespace Engine
