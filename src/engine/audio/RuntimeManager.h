#pragma once
// The middleware's integration: loading of its native libraries, the authored event list,
// instance creation by path or reference (throwing for unknown events), and the per-frame
// advance of every instance.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/Studio.h"

namespace Engine::Audio {

class EventNotFoundException : public std::runtime_error {
 public:
  explicit EventNotFoundException(const std::string& what) : std::runtime_error("event not found: " + what) {}
};

struct ParameterInfo {
  float minimum = 0, maximum = 1, defaultValue = 0;
};

// One authored event.
struct EventInfo {
  std::string path;
  Guid guid;
  double length = 0;  // seconds; 0 or less plays until stopped
  bool loop = false;
  double fadeOut = 0;          // seconds a stop with fade-out takes
  double sampleLoadMs = 0;     // real milliseconds its sample data takes to load; < 0 never loads
  std::map<std::string, ParameterInfo> parameters;
};

class RuntimeManager {
 public:
  // Loads the native libraries (core first, then studio) and the event list once.
  static void LoadNativeLibraries();
  static std::vector<std::string> loadedLibraries();

  // Replaces the event list with the JSON text of an event list. Throws std::invalid_argument
  // for a malformed list.
  static void LoadEventList(const std::string& json);
  static void AddEvent(EventInfo info);
  // Where LoadNativeLibraries reads the event list from; by default the packaged content's
  // "audio/events.json", else the built-in resource of that name.
  static void SetEventListSource(std::function<std::optional<std::string>()> source);

  static EventInstance CreateInstance(const std::string& path);
  static EventInstance CreateInstance(const EventReference& reference);
  static EventDescription GetEventDescription(const std::string& path);
  static EventDescription GetEventDescription(const EventReference& reference);
  static std::string PathForGUID(const Guid& guid);
  static EventReference PathToEventReference(const std::string& path);

  // A sample load still running after this many real milliseconds is given up (state ERROR).
  static inline double sampleLoadCapMs = 5000;

  // Every instance forgotten, libraries unloaded, the event list emptied (tests).
  static void Reset();
};

}  // namespace Engine::Audio
