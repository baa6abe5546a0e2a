#include "engine/routine/RoutineScheduler.h"

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Engine {

struct RoutineState {
  std::uint64_t id = 0;
  const Component* owner = nullptr;
  ObjectHandle ownerHandle;
  Routine::Handle coroutine;
  bool running = false;  // its body is executing now
  bool stopped = false;  // stop asked while it was executing
  bool done = false;
};

namespace {
// Scaled and real waits end within this margin, so sums of float frame times that land a hair
// under the target do not cost a whole extra frame.
constexpr double kTimeSlack = 1e-5;
constexpr std::size_t kKeptFailures = 64;

struct Scheduler {
  std::vector<std::unique_ptr<RoutineState>> routines;
  std::unordered_map<std::uint64_t, RoutineState*> byId;
  std::unordered_map<const Component*, int> perOwner;
  std::uint64_t nextId = 1;
  // Routines that ended by an exception, oldest first, until asked for or crowded out.
  std::deque<std::pair<std::uint64_t, std::exception_ptr>> failures;
  int passes = 0;  // RunFrame/RunEndOfFrame on the stack: no compaction meanwhile
};
Scheduler& S() {
  // Never destroyed: objects alive at exit must not outlive the engine state they use.
  static Scheduler& instance = *new Scheduler;
  return instance;
}

void Finish(RoutineState& r) {
  if (r.done) return;
  r.done = true;
  auto& s = S();
  s.byId.erase(r.id);
  if (auto it = s.perOwner.find(r.owner); it != s.perOwner.end() && --it->second <= 0) s.perOwner.erase(it);
  if (r.coroutine) std::exchange(r.coroutine, {}).destroy();
}

void Compact() {
  auto& s = S();
  if (s.passes == 0) std::erase_if(s.routines, [](const auto& r) { return r->done; });
}

bool OwnerCanRun(const RoutineState& r);
void Resume(RoutineState& r);

// A routine that waits for one that just ended goes on in the same pass, as if the ended
// routine's body had continued into it.
void ResumeWaitersOf(std::uint64_t id) {
  auto& s = S();
  for (std::size_t i = 0; i < s.routines.size(); ++i) {
    RoutineState& w = *s.routines[i];
    if (w.done || w.stopped || w.running) continue;
    const RoutineWait& wait = w.coroutine.promise().wait;
    if (wait.kind != RoutineWait::Kind::Routine || wait.other.id() != id) continue;
    if (OwnerCanRun(w))
      Resume(w);
    else
      Finish(w);
  }
}

// Runs the body until its next wait and settles what happened.
void Resume(RoutineState& r) {
  r.running = true;
  r.coroutine.resume();
  r.running = false;
  auto& promise = r.coroutine.promise();
  if (promise.error) {
    auto& failures = S().failures;
    failures.emplace_back(r.id, promise.error);
    if (failures.size() > kKeptFailures) failures.pop_front();
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      Log::Exception(std::string("routine failed: ") + e.what());
    } catch (...) {
      Log::Exception("routine failed with an unknown exception");
    }
    Finish(r);
    ResumeWaitersOf(r.id);
  } else if (r.stopped) {
    Finish(r);
  } else if (r.coroutine.done()) {
    Finish(r);
    ResumeWaitersOf(r.id);
  }
}

bool WaitIsOver(const RoutineWait& w) {
  using Kind = RoutineWait::Kind;
  const std::int64_t frame = Time::frameCount;
  switch (w.kind) {
    case Kind::None:
      return true;
    case Kind::Frames:
      return frame >= w.frame + w.frames;
    case Kind::Seconds:
      return frame > w.frame && Time::time + kTimeSlack >= w.until;
    case Kind::Realtime:
      return frame > w.frame && Time::realtimeSinceStartup() + kTimeSlack >= w.until;
    case Kind::Until:
      return frame > w.frame && w.predicate && w.predicate();
    case Kind::Routine:
      return !w.other.IsRunning();
    case Kind::EndOfFrame:
      return false;
  }
  return false;
}

// Deactivation and destruction stop an owner's routines as they happen; this only guards
// against an owner that went away some other way.
bool OwnerCanRun(const RoutineState& r) { return r.ownerHandle.alive(); }

RoutineState* CurrentState(Routine::promise_type* p) { return p->state; }

// Fills in the wait in place: this runs on every suspension, so it avoids building and moving
// a whole RoutineWait.
RoutineWait& BeginWait(Routine::promise_type& p, RoutineWait::Kind kind) {
  RoutineWait& w = p.wait;
  w.kind = kind;
  w.frame = Time::frameCount;
  if (w.predicate) w.predicate = nullptr;
  return w;
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

using Awaiter = Routine::promise_type::Awaiter;
using Kind = RoutineWait::Kind;

Awaiter Routine::promise_type::await_transform(NextFrame) { return await_transform(WaitFrames{1}); }

Awaiter Routine::promise_type::await_transform(WaitFrames w) {
  BeginWait(*this, Kind::Frames).frames = w.count < 1 ? 1 : w.count;
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  BeginWait(*this, Kind::Seconds).until = Time::time + w.seconds;
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  BeginWait(*this, Kind::Realtime).until = Time::realtimeSinceStartup() + w.seconds;
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitUntil w) {
  if (w.predicate && w.predicate()) return {this, true};
  BeginWait(*this, Kind::Until).predicate = std::move(w.predicate);
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
  BeginWait(*this, Kind::EndOfFrame);
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(RoutineHandle other) {
  if (!other.IsRunning()) return {this, true};
  BeginWait(*this, Kind::Routine).other = other;
  return {this, false};
}

Awaiter Routine::promise_type::await_transform(Routine nested) {
  RoutineState* self = CurrentState(this);
  auto* owner = self ? static_cast<Component*>(self->ownerHandle.get()) : nullptr;
  if (!owner) return {this, true};
  return await_transform(RoutineScheduler::Start(*owner, std::move(nested)));
}

bool RoutineHandle::IsRunning() const {
  if (id_ == 0) return false;
  auto& s = S();
  auto it = s.byId.find(id_);
  return it != s.byId.end() && !it->second->done && !it->second->stopped;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  GameObject* go = owner.gameObject();
  if (!owner.handle().alive() || !go || !go->activeInHierarchy()) {
    Log::Error("Routine couldn't be started because the game object '" +
               (go ? go->name() : std::string()) + "' is inactive or destroyed");
    return {};
  }
  auto& s = S();
  auto state = std::make_unique<RoutineState>();
  RoutineState& r = *state;
  r.id = s.nextId++;
  r.owner = &owner;
  r.ownerHandle = owner.handle();
  r.coroutine = routine.release();
  r.coroutine.promise().state = &r;
  s.routines.push_back(std::move(state));
  s.byId[r.id] = &r;
  ++s.perOwner[&owner];
  RoutineHandle handle(r.id);
  Resume(r);
  return handle;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto& s = S();
  auto it = s.byId.find(handle.id());
  if (it == s.byId.end()) return;
  RoutineState& r = *it->second;
  if (r.running)
    r.stopped = true;  // destroyed once it reaches its next wait
  else
    Finish(r);
}

void RoutineScheduler::StopAll(const Component& owner) {
  auto& s = S();
  if (!s.perOwner.contains(&owner)) return;
  for (std::size_t i = 0; i < s.routines.size(); ++i) {
    RoutineState& r = *s.routines[i];
    if (r.owner != &owner || r.done) continue;
    if (r.running)
      r.stopped = true;
    else
      Finish(r);
  }
}

void RoutineScheduler::RunFrame() {
  auto& s = S();
  ++s.passes;
  // Routines started during this pass first run from the next frame.
  const std::size_t count = s.routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState& r = *s.routines[i];
    if (r.done || r.stopped || r.running) continue;
    if (!OwnerCanRun(r)) {
      Finish(r);
      continue;
    }
    if (WaitIsOver(r.coroutine.promise().wait)) Resume(r);
  }
  --s.passes;
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  auto& s = S();
  ++s.passes;
  std::vector<RoutineState*> due;
  for (auto& r : s.routines)
    if (!r->done && r->coroutine.promise().wait.kind == Kind::EndOfFrame) due.push_back(r.get());
  for (RoutineState* r : due) {
    if (r->done || r->stopped || r->running) continue;
    if (!OwnerCanRun(*r)) {
      Finish(*r);
      continue;
    }
    Resume(*r);
  }
  --s.passes;
  Compact();
}

std::size_t RoutineScheduler::RunningCount() { return S().byId.size(); }

std::exception_ptr RoutineScheduler::TakeFailure(RoutineHandle handle) {
  auto& failures = S().failures;
  for (auto it = failures.begin(); it != failures.end(); ++it) {
    if (it->first != handle.id()) continue;
    std::exception_ptr error = it->second;
    failures.erase(it);
    return error;
  }
  return nullptr;
}

void RoutineScheduler::Clear() {
  auto& s = S();
  s.failures.clear();
  for (auto& r : s.routines) Finish(*r);
  if (s.passes == 0) s.routines.clear();
  s.perOwner.clear();
}

}  // namespace Engine
