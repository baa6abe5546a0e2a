/*
 * Plays authored sound events without making sound: one World holds the event table and the live
 * instances, and the studio calls read and change it. LoadEventList or AddEvent fills the table,
 * getEvent or getEventByID turns a path or guid into a description, createInstance makes an
 * instance from it, and a LateUpdate hook moves the instances through their playback states.
 * Descriptions and instances carry only a number, an index into events or a key into instances,
 * which is looked up again when used. An instance stores its event's index, so instances must be
 * cleared whenever the table is replaced.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/core/BoundedJson.h"
#include "engine/audio/RuntimeManager.h"
#include "engine/audio/RuntimeObject.h"
#include "engine/audio/Studio.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameHooks.h"
#include "engine/loop/Time.h"
#include "engine/resources/BuiltinResources.h"

namespace Engine::Audio {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Sample loading belongs to the event, so all its instances share it. loadStarted has a meaning
// only while sampleState is LOADING.
struct EventState {
  EventInfo info;
  LoadingState sampleState = LoadingState::UNLOADED;
  SteadyClock::time_point loadStarted;
};

struct InstanceState {
  // Index into World::events. Advance uses it without a check, so an instance may exist only while
  // its event does.
  int event = -1;
  PlaybackState state = PlaybackState::STOPPED;
  bool paused = false;
  bool released = false;
  float volume = 1;
  Vector3 position;
  double played = 0;     // seconds since start
  double stopLeft = 0;   // seconds of fade-out left while stopping
  // Filled with the event's defaults at creation, so a name missing here is one the event does not
  // have.
  std::map<std::string, float> parameters;
};

struct World {
  std::vector<EventState> events;
  // Both maps hold positions in events.
  std::map<std::string, int> byPath;
  std::map<Guid, int> byGuid;
  std::map<std::uint64_t, InstanceState> instances;
  // Starts at 1 because 0 is the handle of a default EventInstance. Not even Reset sets it back,
  // so a handle from before a reload cannot match a newer instance.
  std::uint64_t nextHandle = 1;
  // Also the mark that LoadNativeLibraries has run; Reset empties it so that loading can happen
  // again.
  std::vector<std::string> libraries;
  std::function<std::optional<std::string>()> source;
  bool hooked = false;
};

World& W() {
  static World w;
  return w;
}

// Gives null for a handle that was freed or never issued, which is how the instance calls detect
// an invalid one. The pointer holds only until that instance is erased.
InstanceState* Find(std::uint64_t handle) {
  auto& m = W().instances;
  auto it = m.find(handle);
  return it == m.end() ? nullptr : &it->second;
}

// Moves each instance on by dt seconds. With length 1.0, no loop and frames of 0.4, the first
// frame turns STARTING into PLAYING with played still 0, the next two bring it to 0.4 and 0.8, and
// the fourth reaches 1.2 and stops it.
void Advance(double dt) {
  auto& w = W();
  for (auto it = w.instances.begin(); it != w.instances.end();) {
    auto& in = it->second;
    const auto& info = w.events[in.event].info;
    switch (in.state) {
      case PlaybackState::STARTING:
        in.state = PlaybackState::PLAYING;
        break;
      case PlaybackState::PLAYING:
      case PlaybackState::SUSTAINING:
        // Pause holds back only this case. A paused instance still leaves STARTING, and a fade-out
        // still runs to its end.
        if (!in.paused) {
          in.played += dt;
          // A looping event, or one of length 0 or less, does not end by itself; played then keeps
          // growing and is not wrapped at the length.
          if (!info.loop && info.length > 0 && in.played >= info.length) in.state = PlaybackState::STOPPED;
        }
        break;
      case PlaybackState::STOPPING:
        in.stopLeft -= dt;
        if (in.stopLeft <= 0) in.state = PlaybackState::STOPPED;
        break;
      case PlaybackState::STOPPED:
        break;
    }
    // Tested after the step, so a released instance goes in the same frame in which it stops.
    // erase hands back the next iterator, since the erased one may not be incremented.
    if (in.released && in.state == PlaybackState::STOPPED)
      it = w.instances.erase(it);
    else
      ++it;
  }
}

// Called from createInstance, as there is nothing to advance before the first instance. The hooked
// flag prevents a second frame hook, which would make played grow twice as fast; Reset leaves the
// flag set.
void Hook() {
  auto& w = W();
  if (w.hooked) return;
  w.hooked = true;
  // Sound runs on real time: pausing the game's clock does not freeze it.
  FrameHooks::Add(FramePhase::LateUpdate, [] { Advance(Time::unscaledDeltaTime); });
  AddResetHandler([] { RuntimeManager::Reset(); });
}

// The packaged file wins as soon as it can be opened: an empty file gives an empty text, not the
// built-in list.
std::optional<std::string> DefaultSource() {
  std::string packaged = Application::streamingAssetsPath() + "/audio/events.json";
  if (std::FILE* f = std::fopen(packaged.c_str(), "rb")) {
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return text;
  }
  if (auto builtin = BuiltinResources::Find("audio/events.json")) return std::string(*builtin);
  return std::nullopt;
}

// Gives -1 for an unknown path, as EventByGuid does for an unknown guid; callers test for a
// negative id.
int EventByPath(const std::string& path) {
  auto it = W().byPath.find(path);
  return it == W().byPath.end() ? -1 : it->second;
}
int EventByGuid(const Guid& g) {
  auto it = W().byGuid.find(g);
  return it == W().byGuid.end() ? -1 : it->second;
}

}  // namespace

// ---- Guid ----

std::string Guid::ToString() const {
  // 32 digits, 4 dashes and 2 braces make 38 characters, plus the terminator. high supplies the
  // groups of 8, 4 and 4 digits, low those of 4 and 12.
  char text[40];
  std::snprintf(text, sizeof text, "{%08x-%04x-%04x-%04x-%012llx}", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xffff), static_cast<unsigned>(high & 0xffff),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xffffffffffffULL));
  return text;
}

// Skips dashes and braces wherever they stand and then counts digits, so 32 bare hex digits are
// accepted as well as the braced form. Any other character gives the null guid.
Guid Guid::Parse(const std::string& text) {
  std::string hex;
  for (char c : text)
    if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
    else if (c != '-' && c != '{' && c != '}') return {};
  if (hex.size() != 32) return {};
  Guid g;
  // Sixteen hex digits fill exactly 64 bits, so stoull cannot overflow.
  g.high = std::stoull(hex.substr(0, 16), nullptr, 16);
  g.low = std::stoull(hex.substr(16), nullptr, 16);
  return g;
}

// ---- EventDescription ----

bool EventDescription::isValid() const { return id_ >= 0 && id_ < static_cast<int>(W().events.size()); }

// Only notes the start time; the step to LOADED or ERROR is made in getSampleLoadingState. A load
// under way keeps its start time, and one that ended in ERROR can be started again. A load time of
// 0 is LOADED at once.
Result EventDescription::loadSampleData() const {
  if (!isValid()) return Result::ERR_INVALID_HANDLE;
  auto& e = W().events[id_];
  if (e.sampleState == LoadingState::LOADED || e.sampleState == LoadingState::LOADING) return Result::OK;
  if (e.info.sampleLoadMs == 0) {
    e.sampleState = LoadingState::LOADED;
  } else {
    e.sampleState = LoadingState::LOADING;
    e.loadStarted = SteadyClock::now();
  }
  return Result::OK;
}

Result EventDescription::unloadSampleData() const {
  if (!isValid()) return Result::ERR_INVALID_HANDLE;
  W().events[id_].sampleState = LoadingState::UNLOADED;
  return Result::OK;
}

// The state moves on only when asked for. With sampleLoadMs 200, a call after 150 ms answers
// LOADING and one after 250 ms LOADED. A negative sampleLoadMs can only end in ERROR, once the cap
// has passed.
Result EventDescription::getSampleLoadingState(LoadingState& state) const {
  if (!isValid()) return Result::ERR_INVALID_HANDLE;
  auto& e = W().events[id_];
  if (e.sampleState == LoadingState::LOADING) {
    double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - e.loadStarted).count();
    // The load time is tested before the cap. A load of 6000 ms under a cap of 5000 becomes ERROR
    // if asked at 5500 ms, but LOADED if first asked at 6500 ms.
    if (e.info.sampleLoadMs > 0 && ms >= e.info.sampleLoadMs) {
      e.sampleState = LoadingState::LOADED;
    } else if (ms >= RuntimeManager::sampleLoadCapMs) {
      // A bank that never answers must not hold its waiters for ever.
      e.sampleState = LoadingState::ERROR;
      Log::Error("audio: sample data of " + e.info.path + " did not load within " +
                 std::to_string(static_cast<int>(RuntimeManager::sampleLoadCapMs)) + " ms");
    }
  }
  state = e.sampleState;
  return Result::OK;
}

Result EventDescription::getPath(std::string& path) const {
  if (!isValid()) return Result::ERR_INVALID_HANDLE;
  path = W().events[id_].info.path;
  return Result::OK;
}

Result EventDescription::getLength(int& milliseconds) const {
  if (!isValid()) return Result::ERR_INVALID_HANDLE;
  // Seconds to whole milliseconds, the rest cut off: 1.5 becomes 1500.
  milliseconds = static_cast<int>(W().events[id_].info.length * 1000);
  return Result::OK;
}

// The new instance is STOPPED and stays so until start. The caller's instance is written only on
// success.
Result EventDescription::createInstance(EventInstance& instance) const {
  if (!isValid()) return Result::ERR_INVALID_HANDLE;
  Hook();
  auto& w = W();
  InstanceState in;
  in.event = id_;
  for (auto& [name, p] : w.events[id_].info.parameters) in.parameters[name] = p.defaultValue;
  std::uint64_t handle = w.nextHandle++;
  w.instances.emplace(handle, std::move(in));
  instance = EventInstance(handle);
  return Result::OK;
}

Result EventDescription::getParameterDescriptionByName(const std::string& name, PARAMETER_DESCRIPTION& parameter) const {
  if (!isValid()) return Result::ERR_INVALID_HANDLE;
  const auto& params = W().events[id_].info.parameters;
  // Counts from 1, because 0 names no parameter, in the map's name order. For event 0 with
  // parameters "pitch" and "speed", speed gets the id {1, 2}. setParameterByID reverses this
  // numbering, so the two must change together.
  std::uint32_t index = 1;
  for (const auto& [key, p] : params) {
    if (key == name) {
      parameter = {key, {static_cast<std::uint32_t>(id_) + 1, index}, p.minimum, p.maximum, p.defaultValue};
      return Result::OK;
    }
    ++index;
  }
  return Result::ERR_EVENT_NOTFOUND;
}

// ---- EventInstance ----

bool EventInstance::isValid() const { return Find(handle_) != nullptr; }

// Begins again from 0 in any state, even during a fade-out. Volume, pause and parameters are kept,
// and PLAYING follows with the next Advance.
Result EventInstance::start() {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  in->state = PlaybackState::STARTING;
  in->played = 0;
  return Result::OK;
}

Result EventInstance::stop(StopMode mode) {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  if (in->state == PlaybackState::STOPPED) return Result::OK;
  const double fade = W().events[in->event].info.fadeOut;
  if (mode == StopMode::IMMEDIATE || fade <= 0) {
    in->state = PlaybackState::STOPPED;
  } else if (in->state != PlaybackState::STOPPING) {
    // Reached only when no fade is running yet, so repeated stops cannot lengthen one. Advance
    // counts stopLeft down.
    in->state = PlaybackState::STOPPING;
    in->stopLeft = fade;
  }
  // An immediate stop frees a released instance here without waiting for the next frame; the
  // pointer is dead afterwards.
  if (in->released && in->state == PlaybackState::STOPPED) W().instances.erase(handle_);
  return Result::OK;
}

// Frees a stopped instance at once. Any other lives on until stop or Advance ends it, so a looping
// one still needs a stop after its release.
Result EventInstance::release() {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  in->released = true;
  if (in->state == PlaybackState::STOPPED) W().instances.erase(handle_);
  return Result::OK;
}

Result EventInstance::setPaused(bool paused) {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  in->paused = paused;
  return Result::OK;
}

Result EventInstance::getPaused(bool& paused) const {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  paused = in->paused;
  return Result::OK;
}

Result EventInstance::setVolume(float volume) {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  in->volume = volume;
  return Result::OK;
}

Result EventInstance::getVolume(float& volume) const {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  volume = in->volume;
  return Result::OK;
}

Result EventInstance::set3DAttributes(const Vector3& position) {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  in->position = position;
  return Result::OK;
}

Result EventInstance::get3DAttributes(Vector3& position) const {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  position = in->position;
  return Result::OK;
}

Result EventInstance::getPlaybackState(PlaybackState& state) const {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  state = in->state;
  return Result::OK;
}

Result EventInstance::setParameterByName(const std::string& name, float value, bool) {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  const auto& params = W().events[in->event].info.parameters;
  auto it = params.find(name);
  if (it == params.end()) return Result::ERR_EVENT_NOTFOUND;
  // Out-of-range values are not an error: with a range of 0 to 1, 1.5 is stored as 1 and the
  // answer is OK.
  in->parameters[name] = std::clamp(value, it->second.minimum, it->second.maximum);
  return Result::OK;
}

Result EventInstance::setParameterByID(PARAMETER_ID id, float value, bool ignoreSeekSpeed) {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  // data1 is the event's index plus 1, so an id of another event, or a default one, is refused
  // before data2 picks the parameter.
  if (id.data1 != static_cast<std::uint32_t>(in->event) + 1 || id.data2 == 0) return Result::ERR_INVALID_PARAM;
  const auto& params = W().events[in->event].info.parameters;
  if (id.data2 > params.size()) return Result::ERR_INVALID_PARAM;
  // data2 counts from 1: an id {1, 2} steps one past the first name.
  auto it = std::next(params.begin(), static_cast<std::ptrdiff_t>(id.data2 - 1));
  return setParameterByName(it->first, value, ignoreSeekSpeed);
}

Result EventInstance::getParameterByName(const std::string& name, float& value) const {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  auto it = in->parameters.find(name);
  if (it == in->parameters.end()) return Result::ERR_EVENT_NOTFOUND;
  value = it->second;
  return Result::OK;
}

Result EventInstance::getDescription(EventDescription& description) const {
  auto* in = Find(handle_);
  if (!in) return Result::ERR_INVALID_HANDLE;
  // Takes the way through the guid because only StudioSystem may build an EventDescription from an
  // index.
  return StudioSystem::getEventByID(W().events[in->event].info.guid, description);
}

double EventInstance::timelinePosition() const {
  auto* in = Find(handle_);
  return in ? in->played : 0;
}

// ---- StudioSystem ----

Result StudioSystem::getEvent(const std::string& path, EventDescription& description) {
  int id = EventByPath(path);
  if (id < 0) return Result::ERR_EVENT_NOTFOUND;
  description = EventDescription(id);
  return Result::OK;
}

Result StudioSystem::getEventByID(const Guid& guid, EventDescription& description) {
  int id = EventByGuid(guid);
  if (id < 0) return Result::ERR_EVENT_NOTFOUND;
  description = EventDescription(id);
  return Result::OK;
}

Result StudioSystem::lookupPath(const Guid& guid, std::string& path) {
  int id = EventByGuid(guid);
  if (id < 0) return Result::ERR_EVENT_NOTFOUND;
  path = W().events[id].info.path;
  return Result::OK;
}

// Does nothing, since time moves on in the LateUpdate hook.
Result StudioSystem::update() { return Result::OK; }

int StudioSystem::instanceCount() { return static_cast<int>(W().instances.size()); }

// ---- RuntimeManager ----

void RuntimeManager::LoadNativeLibraries() {
  auto& w = W();
  if (!w.libraries.empty()) return;
  // Set before the list is read, so a missing or malformed list is not tried again on the next
  // call.
  w.libraries = {"core", "studio"};
  RuntimeObject::Ensure();
  auto text = w.source ? w.source() : DefaultSource();
  if (!text) return;
  try {
    LoadEventList(*text);
  } catch (const std::exception& e) {
    // The failure is logged and goes no further; the caller carries on with the events that were
    // there before.
    Log::Error(std::string("audio: event list not loaded: ") + e.what());
  }
}

std::vector<std::string> RuntimeManager::loadedLibraries() { return W().libraries; }

void RuntimeManager::LoadEventList(const std::string& json) {
  nlohmann::json doc;
  try {
    doc = BoundedJson::Parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("event list is not JSON: ") + e.what());
  }
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
    throw std::invalid_argument("event list has no \"events\" array");
  // Entries are gathered here before anything is cleared, so one that throws leaves the current
  // events and instances as they were.
  std::vector<EventInfo> infos;
  for (const auto& e : doc["events"]) {
    if (!e.is_object() || !e.contains("path") || !e["path"].is_string())
      throw std::invalid_argument("event list entry without a path");
    EventInfo info;
    info.path = e["path"].get<std::string>();
    // A missing guid reads as empty text, which parses to null and is refused like a malformed
    // one.
    info.guid = Guid::Parse(e.value("guid", std::string()));
    if (info.guid.IsNull()) throw std::invalid_argument("event " + info.path + " has no valid guid");
    info.length = e.value("length", 0.0);
    info.loop = e.value("loop", false);
    info.fadeOut = e.value("fadeOut", 0.0);
    info.sampleLoadMs = e.value("sampleLoadMs", 0.0);
    // Parameter fields are optional: one with only "max": 5 gets the range 0 to 5 and the default
    // 0.
    if (e.contains("parameters") && e["parameters"].is_object())
      for (auto& [name, p] : e["parameters"].items())
        info.parameters[name] = {p.value("min", 0.0f), p.value("max", 1.0f), p.value("default", 0.0f)};
    infos.push_back(std::move(info));
  }
  auto& w = W();
  // Live instances go too, because their indices would otherwise point into the new table.
  w.instances.clear();
  w.events.clear();
  w.byPath.clear();
  w.byGuid.clear();
  for (auto& info : infos) AddEvent(std::move(info));
}

// The maps are filled before info is moved away. With a repeated path or guid the newest event is
// the one found, while the older keeps its place, so indices already given out stay right.
void RuntimeManager::AddEvent(EventInfo info) {
  auto& w = W();
  int id = static_cast<int>(w.events.size());
  w.byPath[info.path] = id;
  w.byGuid[info.guid] = id;
  w.events.push_back(EventState{std::move(info), LoadingState::UNLOADED, {}});
}

void RuntimeManager::SetEventListSource(std::function<std::optional<std::string>()> source) {
  W().source = std::move(source);
}

EventDescription RuntimeManager::GetEventDescription(const std::string& path) {
  EventDescription d;
  if (StudioSystem::getEvent(path, d) != Result::OK) throw EventNotFoundException(path);
  return d;
}

EventDescription RuntimeManager::GetEventDescription(const EventReference& reference) {
  EventDescription d;
  // Only the guid is looked up; the reference's path serves the error text.
  if (StudioSystem::getEventByID(reference.guid, d) != Result::OK) throw EventNotFoundException(reference.ToString());
  return d;
}

// GetEventDescription throws for an unknown path, so the description is valid here and the result
// of createInstance needs no test.
EventInstance RuntimeManager::CreateInstance(const std::string& path) {
  EventInstance instance;
  GetEventDescription(path).createInstance(instance);
  return instance;
}

EventInstance RuntimeManager::CreateInstance(const EventReference& reference) {
  EventInstance instance;
  GetEventDescription(reference).createInstance(instance);
  return instance;
}

std::string RuntimeManager::PathForGUID(const Guid& guid) {
  std::string path;
  if (StudioSystem::lookupPath(guid, path) != Result::OK) throw EventNotFoundException(guid.ToString());
  return path;
}

EventReference RuntimeManager::PathToEventReference(const std::string& path) {
  int id = EventByPath(path);
  if (id < 0) throw EventNotFoundException(path);
  return {W().events[id].info.guid, path};
}

void RuntimeManager::Reset() {
  auto& w = W();
  w.instances.clear();
  w.events.clear();
  w.byPath.clear();
  w.byGuid.clear();
  w.libraries.clear();
  w.source = nullptr;
  // Must match the initial value in the class, or a reset would leave a different cap from a fresh
  // start.
  sampleLoadCapMs = 5000;
}

}  // namespace Engine::Audio
