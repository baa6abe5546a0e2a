/*
 * Forwards a component's name, tag and messages to the object it sits on, and hands its routines
 * to the scheduler with itself as owner. Without an object, the name falls back to the component's
 * own and messages return false, while Owner, transform and StartRoutine throw NullReferenceError.
 */
#include "engine/scene/Component.h"

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/NullReferenceError.h"

namespace Engine {

// Copies the enabled switch but not gameObject_, so the copy does not claim the original's object.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

GameObject& Component::Owner() const {
  if (!gameObject_) throw NullReferenceError();
  return *gameObject_;
}

Transform* Component::transform() const {
  if (!gameObject_) throw NullReferenceError();
  return gameObject_->transform();
}

const std::string& Component::name() const {
  return gameObject_ ? gameObject_->name() : Object::name();
}

void Component::set_name(std::string name) {
  if (gameObject_)
    gameObject_->set_name(std::move(name));
  else
    Object::set_name(std::move(name));
}

const std::string& Component::tag() const {
  // Static because the function returns a reference, which must outlive the call.
  static const std::string untagged = "Untagged";
  return gameObject_ ? gameObject_->tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return this->tag() == tag; }

bool Component::SendMessage(std::string_view message, const std::any& argument) {
  return gameObject_ && gameObject_->SendMessage(message, argument);
}

bool Component::BroadcastMessage(std::string_view message, const std::any& argument) {
  return gameObject_ && gameObject_->BroadcastMessage(message, argument);
}

bool Component::OnMessage(std::string_view, const std::any&) { return false; }

void Component::RemapReferences(const ObjectRemap&) {}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Routines are stepped on the component's object and die with it: without one none could run.
  if (!gameObject_) throw NullReferenceError();
  Lifecycle::Scope scope;
  return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(handle); }

void Component::StopAllRoutines() { RoutineScheduler::StopAll(*this); }

void Component::SetEnabledSelf(bool enabled) {
  // Setting the current value again does nothing, so Refresh runs only on a real change.
  if (enabled_ == enabled) return;
  Lifecycle::Scope scope;
  enabled_ = enabled;
  // Without an object only the flag is stored.
  if (gameObject_) Lifecycle::Refresh(*this);
}

}  // namespace Engine
