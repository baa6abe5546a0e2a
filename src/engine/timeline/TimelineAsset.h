#pragma once
// Timelines as data: a timeline holds tracks, a track holds clips, a clip points at a playable
// asset. Track and clip kinds are registered by name so that a timeline can be read from its
// JSON description:
//
//   {"tracks": [{"type": "Some.Track", "name": "hits",
//                "clips": [{"start": 0.5, "duration": 1, "asset": {"type": "Some.Clip", ...}}]}]}
//
// A track's or clip asset's own fields are read by the reader registered for its type.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Object.h"

namespace Engine {

class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
};

struct TimelineClip {
  double start = 0;
  double duration = 0;
  std::string displayName;
  std::shared_ptr<PlayableAsset> asset;
};

class TrackAsset {
 public:
  virtual ~TrackAsset() = default;
  std::string name;
  bool muted = false;
  const std::vector<TimelineClip>& GetClips() const { return clips_; }
  void AddClip(TimelineClip clip) { clips_.push_back(std::move(clip)); }

 private:
  std::vector<TimelineClip> clips_;
};

// One output of a timeline: the track that feeds it.
struct PlayableBinding {
  std::string streamName;
  TrackAsset* sourceObject = nullptr;
};

class TimelineAsset final : public Object {
 public:
  using TrackReader = std::function<std::unique_ptr<TrackAsset>(const nlohmann::json&)>;
  using ClipReader = std::function<std::shared_ptr<PlayableAsset>(const nlohmann::json&)>;

  TimelineAsset() = default;

  void AddTrack(std::unique_ptr<TrackAsset> track) { tracks_.push_back(std::move(track)); }
  std::vector<PlayableBinding> outputs() const;
  double duration() const;

  // Reads a timeline description. Throws std::invalid_argument for a malformed one or an
  // unregistered track or clip type.
  static std::unique_ptr<TimelineAsset> Read(const nlohmann::json& description, const std::string& name);
  static void RegisterTrack(const std::string& type, TrackReader reader);
  static void RegisterClip(const std::string& type, ClipReader reader);

 private:
  std::vector<std::unique_ptr<TrackAsset>> tracks_;
};

}  // namespace Engine
