/*
 * Hands out slots to objects as they are constructed and resolves handles back to pointers.
 * Object's constructors register and its destructor releases, while ObjectStore releases earlier,
 * when an object is destroyed but its memory is kept.
 */
#include "engine/scene/ObjectTable.h"

#include <vector>

namespace Engine {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a zero handle is always none
  std::vector<std::uint32_t> free;
  std::size_t live = 0;
  std::int32_t nextInstanceId = 1;
};
Table& TheTable() {
  // Never destroyed: objects alive at exit must not outlive the engine state they use.
  static Table& instance = *new Table;
  return instance;
}
}  // namespace

void ObjectTable::Register(Object& object) {
  Table& t = TheTable();
  std::uint32_t slot;
  if (!t.free.empty()) {
    slot = t.free.back();
    t.free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  t.slots[slot].object = &object;
  object.handle_ = {slot, t.slots[slot].generation};
  // Unlike slots, instance ids are not returned for reuse on release.
  object.instanceId_ = t.nextInstanceId++;
  ++t.live;
}

void ObjectTable::Release(Object& object) {
  Table& t = TheTable();
  ObjectHandle h = object.handle_;
  // Makes a second release harmless: after ObjectStore has released an object, its destructor
  // arrives here with an outdated generation and must not free a slot that may have a new holder.
  if (h.slot == 0 || h.slot >= t.slots.size() || t.slots[h.slot].generation != h.generation) return;
  Slot& s = t.slots[h.slot];
  s.object = nullptr;
  // Slot 3 at generation 1 moves to 2, so an old {3, 1} no longer matches. On wrap-around 0 is
  // skipped, as it marks a handle that was never set.
  if (++s.generation == 0) s.generation = 1;
  t.free.push_back(h.slot);
  --t.live;
}

Object* ObjectTable::Find(ObjectHandle h) {
  Table& t = TheTable();
  if (h.slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[h.slot];
  return s.generation == h.generation ? s.object : nullptr;
}

std::size_t ObjectTable::LiveCount() { return TheTable().live; }

Object* ObjectHandle::get() const { return generation == 0 ? nullptr : ObjectTable::Find(*this); }

Object::Object() { ObjectTable::Register(*this); }

Object::Object(std::string name) : name_(std::move(name)) { ObjectTable::Register(*this); }

Object::Object(const Object& other) : name_(other.name_) { ObjectTable::Register(*this); }

Object::~Object() { ObjectTable::Release(*this); }

}  // namespace Engine
