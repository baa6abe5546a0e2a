/*
 * Builds timelines from JSON: Read walks the tracks and their clips, looks each type name up in
 * the table of registered kinds, makes the object and lets the kind's field readers fill it. A
 * fault deep inside is thrown with its place, and Read puts the timeline's name in front before
 * passing it on. The kind tables are shared by the whole program, so a kind has to be registered
 * before a description that uses it is read. The rest are the plain defaults for playables and
 * mixers, and the queries a player makes of a finished timeline.
 */
#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <stdexcept>

#include "engine/catalog/AssetTypes.h"
#include "engine/timeline/Playable.h"

namespace Engine {
namespace {

using json = nlohmann::json;

// A fault at a place in the description; Read adds the timeline's name.
struct PlaceError : std::invalid_argument {
  // Being a std::invalid_argument, it is caught by the one handler at the end of Read.
  PlaceError(const std::string& place, const std::string& what) : std::invalid_argument(place + ": " + what) {}
};

std::string TypeOf(const json& node, const std::string& place, const char* what) {
  if (!node.is_object()) throw PlaceError(place, std::string(what) + " must be an object");
  auto type = node.find("type");
  if (type == node.end() || !type->is_string()) throw PlaceError(place, std::string(what) + " has no \"type\"");
  return type->get<std::string>();
}

template <class T>
T Get(const json& value, const std::string& place) {
  // The JSON library's exceptions are not std::invalid_argument, so left alone they would pass
  // Read's handler without place or timeline name.
  try {
    return value.get<T>();
  } catch (const json::exception& e) {
    throw PlaceError(place, e.what());
  }
}

// Sets one registered field, naming the place of a value the field refuses.
template <class Base>
void ReadField(const TimelineKind<Base>& kind, Base& target, const std::string& key, const json& value,
               const std::string& place) {
  auto field = kind.fields.find(key);
  if (field == kind.fields.end()) throw PlaceError(place, "unknown field");
  // A reader may throw a JSON exception or, for enumerations, std::invalid_argument; both get the
  // place added. A PlaceError already carries one and goes through untouched, so no message names
  // two places.
  try {
    field->second(target, value);
  } catch (const PlaceError&) {
    throw;
  } catch (const std::exception& e) {
    throw PlaceError(place, e.what());
  }
}

// The table comes in as a parameter because TimelineAsset::Clips is private and this is a free
// function. The asset starts with its own defaults, and the keys present overwrite them.
std::shared_ptr<PlayableAsset> ReadClipAsset(const std::map<std::string, TimelineKind<PlayableAsset>, std::less<>>& kinds,
                                             const json& node, const std::string& place) {
  const std::string type = TypeOf(node, place, "a clip asset");
  auto kind = kinds.find(type);
  if (kind == kinds.end()) throw PlaceError(place, "unknown clip asset type \"" + type + "\"");
  std::shared_ptr<PlayableAsset> asset = kind->second.create();
  const std::string at = place + " (" + type + ")";
  // "type" has already chosen the kind and would otherwise be refused as an unknown field.
  for (const auto& [key, value] : node.items())
    if (key != "type") ReadField(kind->second, *asset, key, value, at + "." + key);
  return asset;
}

}  // namespace

Playable PlayableAsset::CreatePlayable(PlayableGraph& graph, GameObject*) { return Playable::Create(graph); }

TimelineClip& TrackAsset::AddClip(TimelineClip clip) {
  // Kept first, so that what the track records of the clip points at the clip it keeps.
  clips_.push_back(std::make_shared<TimelineClip>(std::move(clip)));
  OnCreateClip(*clips_.back());
  // Each clip has its own allocation, so this reference stays good when later clips make the
  // vector grow.
  return *clips_.back();
}

Playable TrackAsset::CreateTrackMixer(PlayableGraph& graph, GameObject*, int inputCount) {
  return Playable::Create(graph, inputCount);
}

// A whole number is returned as given, without consulting the names. With the names {"Calm",
// "Angry"}, "Angry" gives 1. A number with a fraction part, even 1.0, counts as neither form and
// is refused.
int ReadTimelineEnum(const json& value, const std::vector<std::string>& names) {
  if (value.is_number_integer()) return value.get<int>();
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    auto it = std::find(names.begin(), names.end(), text);
    if (it == names.end()) throw std::invalid_argument("\"" + text + "\" is not one of its names");
    return static_cast<int>(it - names.begin());
  }
  throw std::invalid_argument(std::string("expected a number or a name, got ") + value.type_name());
}

// A static inside the function exists from its first use, so registrations made during static
// initialization find the table ready whatever order the files start in. Map entries keep their
// address, which the kind builder's pointer relies on.
std::map<std::string, TimelineKind<TrackAsset>, std::less<>>& TimelineAsset::Tracks() {
  static std::map<std::string, TimelineKind<TrackAsset>, std::less<>> kinds;
  return kinds;
}

std::map<std::string, TimelineKind<PlayableAsset>, std::less<>>& TimelineAsset::Clips() {
  static std::map<std::string, TimelineKind<PlayableAsset>, std::less<>> kinds;
  return kinds;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
  std::vector<PlayableBinding> out;
  out.reserve(tracks_.size());
  for (const auto& track : tracks_) out.push_back({track->name, track.get()});
  return out;
}

// Only the latest table is remembered. Equal spans get that same table back; different ones
// replace it here, while players still holding the old one keep it alive through their own
// pointer.
std::shared_ptr<const ClipSpans> TimelineAsset::ShareClipSpans(ClipSpans spans) const {
  if (!sharedSpans_ || *sharedSpans_ != spans) sharedSpans_ = std::make_shared<const ClipSpans>(std::move(spans));
  return sharedSpans_;
}

// Worked out anew on each call. Muted tracks count too, and a timeline without clips gives 0.
// Clips at 0 to 4 and at 2 to 5 give 5, whichever comes last in the list.
double TimelineAsset::duration() const {
  double end = 0;
  for (const auto& track : tracks_)
    for (const auto& clip : track->GetClips()) end = std::max(end, clip->end());
  return end;
}

std::unique_ptr<TimelineAsset> TimelineAsset::Read(const json& description, const std::string& name) {
  auto timeline = std::make_unique<TimelineAsset>();
  timeline->set_name(name);
  try {
    if (!description.is_object()) throw PlaceError("timeline", "must be an object");
    // "name" and "type" are let through but not used: the name comes from the parameter, and a
    // bundle entry carries its type.
    for (const auto& [key, value] : description.items())
      if (key != "tracks" && key != "name" && key != "type") throw PlaceError(key, "unknown field");
    auto tracks = description.find("tracks");
    if (tracks == description.end() || !tracks->is_array()) throw PlaceError("timeline", "has no \"tracks\" array");
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      const json& node = (*tracks)[i];
      const std::string place = "tracks[" + std::to_string(i) + "]";
      const std::string type = TypeOf(node, place, "a track");
      auto kind = Tracks().find(type);
      if (kind == Tracks().end()) throw PlaceError(place, "unknown track type \"" + type + "\"");
      std::shared_ptr<TrackAsset> track = kind->second.create();
      // The type name stands in until a "name" key replaces it.
      track->name = type;
      const std::string at = place + " (" + type + ")";
      // Clips are set aside until the track's other keys are read, so OnCreateClip sees a track
      // with its name and fields set, whatever the order of the keys.
      const json* clips = nullptr;
      for (const auto& [key, value] : node.items()) {
        if (key == "type") continue;
        if (key == "name") track->name = Get<std::string>(value, at + ".name");
        else if (key == "muted") track->muted = Get<bool>(value, at + ".muted");
        else if (key == "clips") clips = &value;
        else ReadField(kind->second, *track, key, value, at + "." + key);
      }
      if (clips != nullptr) {
        if (!clips->is_array()) throw PlaceError(at + ".clips", "must be an array");
        for (std::size_t c = 0; c < clips->size(); ++c) {
          const json& clipNode = (*clips)[c];
          const std::string clipAt = at + ".clips[" + std::to_string(c) + "]";
          if (!clipNode.is_object()) throw PlaceError(clipAt, "a clip must be an object");
          TimelineClip clip;
          // Also set aside, since the fallback length depends on the asset, which may come later
          // among the keys.
          const json* duration = nullptr;
          for (const auto& [key, value] : clipNode.items()) {
            if (key == "start") clip.start = Get<double>(value, clipAt + ".start");
            else if (key == "duration") duration = &value;
            else if (key == "name") clip.displayName = Get<std::string>(value, clipAt + ".name");
            else if (key == "asset") clip.asset = ReadClipAsset(Clips(), value, clipAt + ".asset");
            else throw PlaceError(clipAt + "." + key, "unknown field");
          }
          // A given duration wins; then the asset's own, asked after its fields are filled in; a
          // clip with neither lasts 5 seconds.
          clip.duration = duration != nullptr ? Get<double>(*duration, clipAt + ".duration")
                          : clip.asset ? clip.asset->duration()
                                       : PlayableAsset::kDefaultDuration;
          // Checked after the fallback, so a negative length from an asset is refused as well.
          if (clip.start < 0 || clip.duration < 0) throw PlaceError(clipAt, "start and duration may not be negative");
          track->AddClip(std::move(clip));
        }
      }
      timeline->AddTrack(std::move(track));
    }
  } catch (const std::invalid_argument& e) {
    // The finished message reads like "timeline Intro: tracks[0] (T).clips[2]: start and duration
    // may not be negative". The half-built timeline is freed as the exception leaves.
    throw std::invalid_argument("timeline " + name + ": " + e.what());
  }
  return timeline;
}

// In a bundle a timeline is an entry of type "TimelineAsset" whose "tracks" are as above.
static const bool registered = [] {
  AssetTypes::Register<TimelineAsset>(
      "TimelineAsset", [](const AssetSource& source) { return TimelineAsset::Read(source.entry, source.name); });
  return true;
}();

}  // namespace Engine
