#pragma once
// The audio middleware's studio API, headless. Events come from an authored event list (see
// docs/engine-audio.md); no sound is made, but instances advance with time, so their playback
// state, volume, pause, position and parameters can be observed. Every call on an invalid
// handle does nothing and answers ERR_INVALID_HANDLE. Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "engine/math/Vector3.h"

namespace Engine::Audio {

enum class Result : int { OK = 0, ERR_INVALID_HANDLE = 1, ERR_EVENT_NOTFOUND = 2, ERR_INVALID_PARAM = 3 };
enum class PlaybackState : int { PLAYING = 0, SUSTAINING = 1, STOPPED = 2, STARTING = 3, STOPPING = 4 };
enum class StopMode : int { ALLOWFADEOUT = 0, IMMEDIATE = 1 };
enum class LoadingState : int { UNLOADING = 0, UNLOADED = 1, LOADING = 2, LOADED = 3, ERROR = 4 };

// A 128-bit event identifier; all zero is the null identifier.
struct Guid {
  std::uint64_t high = 0, low = 0;
  bool IsNull() const { return high == 0 && low == 0; }
  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
  std::string ToString() const;
  static Guid Parse(const std::string& text);  // null for text that is not a guid
  friend bool operator==(const Guid&, const Guid&) = default;
  friend auto operator<=>(const Guid&, const Guid&) = default;
};

// An event by identifier, as assets and components hold it.
struct EventReference {
  Guid guid;
  std::string path;  // as authored; the identifier is what counts
  bool IsNull() const { return guid.IsNull(); }
  std::string ToString() const { return guid.ToString() + (path.empty() ? "" : " (" + path + ")"); }
};

class EventInstance;

// Names one parameter of one event; all zero names none.
struct PARAMETER_ID {
  std::uint32_t data1 = 0;
  std::uint32_t data2 = 0;
  friend bool operator==(const PARAMETER_ID&, const PARAMETER_ID&) = default;
};

struct PARAMETER_DESCRIPTION {
  std::string name;
  PARAMETER_ID id;
  float minimum = 0;
  float maximum = 1;
  float defaultvalue = 0;
};

class EventDescription {
 public:
  EventDescription() = default;
  bool isValid() const;
  Result loadSampleData() const;
  Result unloadSampleData() const;
  Result getSampleLoadingState(LoadingState& state) const;
  Result getPath(std::string& path) const;
  Result getLength(int& milliseconds) const;
  Result createInstance(EventInstance& instance) const;
  // The event's parameter of that name, with the id instances set it by.
  Result getParameterDescriptionByName(const std::string& name, PARAMETER_DESCRIPTION& parameter) const;
  int id() const { return id_; }

 private:
  friend class StudioSystem;
  explicit EventDescription(int id) : id_(id) {}
  int id_ = -1;
};

class EventInstance {
 public:
  EventInstance() = default;
  bool isValid() const;
  Result start();
  Result stop(StopMode mode);
  // The instance is freed once it has stopped; the handle is invalid from then on.
  Result release();
  Result setPaused(bool paused);
  Result getPaused(bool& paused) const;
  Result setVolume(float volume);
  Result getVolume(float& volume) const;
  Result set3DAttributes(const Vector3& position);
  Result get3DAttributes(Vector3& position) const;
  Result getPlaybackState(PlaybackState& state) const;
  Result setParameterByName(const std::string& name, float value, bool ignoreSeekSpeed = false);
  Result getParameterByName(const std::string& name, float& value) const;
  // By the id from the event's parameter description; an id of another event is refused.
  Result setParameterByID(PARAMETER_ID id, float value, bool ignoreSeekSpeed = false);
  Result getDescription(EventDescription& description) const;
  // Seconds played since the last start (for tests).
  double timelinePosition() const;
  std::uint64_t handle() const { return handle_; }
  friend bool operator==(const EventInstance&, const EventInstance&) = default;

 private:
  friend class EventDescription;
  explicit EventInstance(std::uint64_t h) : handle_(h) {}
  std::uint64_t handle_ = 0;
};

class StudioSystem {
 public:
  static Result getEvent(const std::string& path, EventDescription& description);
  static Result getEventByID(const Guid& id, EventDescription& description);
  static Result lookupPath(const Guid& id, std::string& path);
  static Result update();
  // Live instances (released ones included until they stop).
  static int instanceCount();
};

}  // namespace Engine::Audio
