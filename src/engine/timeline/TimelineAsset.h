#pragma once
// Timelines as data: a timeline holds tracks, a track holds clips, a clip points at a playable
// asset. The timeline player (PlayableDirector) builds a playable graph from them: one mixer
// per track, made by the track, with one input per clip, made by the clip's asset.
//
// Track and clip-asset kinds are registered by type name, each with the fields its JSON
// description may carry, so that a timeline can be read from the form described in
// docs/engine-timeline.md:
//
//   Engine::TimelineAsset::RegisterClip<Shout>("Game.Shout")
//       .Field("text", &Shout::text)
//       .EnumField("mood", &Shout::mood, {"Calm", "Angry"});   // a number or a name
//
// Unknown keys and values of the wrong kind are refused with the place they were found at.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Playable;
class PlayableGraph;
struct TimelineClip;

// What a clip plays: it makes the clip's playable when a graph is built.
class PlayableAsset {
 public:
  // The length a clip of this asset gets when its description gives none.
  static constexpr double kDefaultDuration = 5.0;

  virtual ~PlayableAsset() = default;
  // The playable of one clip in a graph built for `owner` (the player's object). The plain
  // asset makes a playable without behaviour.
  virtual Playable CreatePlayable(PlayableGraph& graph, GameObject* owner);
  virtual double duration() const { return kDefaultDuration; }
};

struct TimelineClip {
  double start = 0;
  double duration = 0;
  std::string displayName;
  std::shared_ptr<PlayableAsset> asset;

  double end() const { return start + duration; }
};

class TrackAsset {
 public:
  virtual ~TrackAsset() = default;
  std::string name;
  bool muted = false;

  const std::vector<std::shared_ptr<TimelineClip>>& GetClips() const { return clips_; }
  TimelineClip& AddClip(TimelineClip clip);

  // Called for every clip the track has just kept; tracks name new clips here.
  virtual void OnCreateClip(TimelineClip& clip) { (void)clip; }
  // The mixer of this track in a graph built for `owner`, with one input per clip. It is
  // made before the clips' playables. The plain track mixes with a playable without behaviour.
  virtual Playable CreateTrackMixer(PlayableGraph& graph, GameObject* owner, int inputCount);

 private:
  std::vector<std::shared_ptr<TimelineClip>> clips_;
};

// One output of a timeline: the track that feeds it.
struct PlayableBinding {
  std::string streamName;
  TrackAsset* sourceObject = nullptr;
};

// The fields one registered kind of track or clip asset reads, by key.
template <class Base>
struct TimelineKind {
  using FieldReader = std::function<void(Base& target, const nlohmann::json& value)>;
  std::string name;
  std::function<std::shared_ptr<Base>()> create;
  std::map<std::string, FieldReader, std::less<>> fields;
};

// Reads an enumeration value given as a number or as one of `names` (its index).
int ReadTimelineEnum(const nlohmann::json& value, const std::vector<std::string>& names);

template <class T, class Base>
class TimelineKindBuilder {
 public:
  explicit TimelineKindBuilder(TimelineKind<Base>& kind) : kind_(&kind) {}
  template <class V>
  TimelineKindBuilder& Field(const std::string& key, V T::*member) {
    kind_->fields[key] = [member](Base& b, const nlohmann::json& v) { static_cast<T&>(b).*member = v.get<V>(); };
    return *this;
  }
  TimelineKindBuilder& Field(const std::string& key, std::function<void(T&, const nlohmann::json&)> read) {
    kind_->fields[key] = [read = std::move(read)](Base& b, const nlohmann::json& v) { read(static_cast<T&>(b), v); };
    return *this;
  }
  // An enumeration given by its number or by the name at that number in `names`.
  template <class E>
  TimelineKindBuilder& EnumField(const std::string& key, E T::*member, std::vector<std::string> names) {
    static_assert(std::is_enum_v<E>, "EnumField reads enumerations");
    kind_->fields[key] = [member, names = std::move(names)](Base& b, const nlohmann::json& v) {
      static_cast<T&>(b).*member = static_cast<E>(ReadTimelineEnum(v, names));
    };
    return *this;
  }

 private:
  TimelineKind<Base>* kind_;
};

// Where a clip starts and ends, in seconds of its timeline.
struct ClipSpan {
  double start = 0;
  double end = 0;
  friend bool operator==(const ClipSpan&, const ClipSpan&) = default;
};
using ClipSpans = std::vector<ClipSpan>;

class TimelineAsset final : public Object {
 public:
  TimelineAsset() = default;

  // The spans a player built its graph with (its clips, track after track), as one copy that
  // every player built from the same spans shares, so that the many units playing one
  // timeline read one table.
  std::shared_ptr<const ClipSpans> ShareClipSpans(ClipSpans spans) const;

  void AddTrack(std::shared_ptr<TrackAsset> track) { tracks_.push_back(std::move(track)); }
  const std::vector<std::shared_ptr<TrackAsset>>& GetTracks() const { return tracks_; }
  // The tracks in order, each as the output it feeds.
  std::vector<PlayableBinding> outputs() const;
  // Seconds to the end of the last clip.
  double duration() const;

  // Reads a timeline description. Throws std::invalid_argument naming the timeline and the
  // place for a malformed one, an unregistered kind or an unknown field.
  static std::unique_ptr<TimelineAsset> Read(const nlohmann::json& description, const std::string& name);

  // Registering a type name again replaces the earlier kind.
  template <class T>
  static TimelineKindBuilder<T, TrackAsset> RegisterTrack(const std::string& type) {
    static_assert(std::is_base_of_v<TrackAsset, T>, "tracks derive from TrackAsset");
    auto& kind = Tracks()[type];
    kind = {type, [] { return std::static_pointer_cast<TrackAsset>(std::make_shared<T>()); }, {}};
    return TimelineKindBuilder<T, TrackAsset>(kind);
  }
  template <class T>
  static TimelineKindBuilder<T, PlayableAsset> RegisterClip(const std::string& type) {
    static_assert(std::is_base_of_v<PlayableAsset, T>, "clip assets derive from PlayableAsset");
    auto& kind = Clips()[type];
    kind = {type, [] { return std::static_pointer_cast<PlayableAsset>(std::make_shared<T>()); }, {}};
    return TimelineKindBuilder<T, PlayableAsset>(kind);
  }
  static bool IsTrackRegistered(std::string_view type) { return Tracks().count(type) != 0; }
  static bool IsClipRegistered(std::string_view type) { return Clips().count(type) != 0; }

 private:
  static std::map<std::string, TimelineKind<TrackAsset>, std::less<>>& Tracks();
  static std::map<std::string, TimelineKind<PlayableAsset>, std::less<>>& Clips();

  std::vector<std::shared_ptr<TrackAsset>> tracks_;
  mutable std::shared_ptr<const ClipSpans> sharedSpans_;
};

}  // namespace Engine
