#include "engine/timeline/TimelineAsset.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/catalog/AssetTypes.h"

namespace Engine {
namespace {

std::map<std::string, TimelineAsset::TrackReader>& Tracks() {
  static std::map<std::string, TimelineAsset::TrackReader> readers;
  return readers;
}

std::map<std::string, TimelineAsset::ClipReader>& Clips() {
  static std::map<std::string, TimelineAsset::ClipReader> readers;
  return readers;
}

std::string TypeOf(const nlohmann::json& node, const std::string& what) {
  if (!node.is_object() || !node.contains("type") || !node["type"].is_string())
    throw std::invalid_argument(what + " has no \"type\"");
  return node["type"].get<std::string>();
}

std::shared_ptr<PlayableAsset> ReadClipAsset(const nlohmann::json& node) {
  const std::string type = TypeOf(node, "a clip asset");
  auto it = Clips().find(type);
  if (it == Clips().end()) throw std::invalid_argument("unknown clip asset type \"" + type + "\"");
  return it->second(node);
}

}  // namespace

std::vector<PlayableBinding> TimelineAsset::outputs() const {
  std::vector<PlayableBinding> out;
  out.reserve(tracks_.size());
  for (const auto& track : tracks_) out.push_back({track->name, track.get()});
  return out;
}

double TimelineAsset::duration() const {
  double end = 0;
  for (const auto& track : tracks_)
    for (const auto& clip : track->GetClips()) end = std::max(end, clip.start + clip.duration);
  return end;
}

std::unique_ptr<TimelineAsset> TimelineAsset::Read(const nlohmann::json& description, const std::string& name) {
  if (!description.is_object() || !description.contains("tracks") || !description["tracks"].is_array())
    throw std::invalid_argument("timeline " + name + " has no \"tracks\" array");
  auto timeline = std::make_unique<TimelineAsset>();
  timeline->set_name(name);
  try {
    for (const auto& node : description["tracks"]) {
      const std::string type = TypeOf(node, "a track");
      auto reader = Tracks().find(type);
      if (reader == Tracks().end()) throw std::invalid_argument("unknown track type \"" + type + "\"");
      std::unique_ptr<TrackAsset> track = reader->second(node);
      track->name = node.value("name", type);
      track->muted = node.value("muted", false);
      for (const auto& clipNode : node.value("clips", nlohmann::json::array())) {
        TimelineClip clip;
        clip.start = clipNode.value("start", 0.0);
        clip.duration = clipNode.value("duration", 0.0);
        clip.displayName = clipNode.value("name", std::string());
        if (clipNode.contains("asset")) clip.asset = ReadClipAsset(clipNode["asset"]);
        track->AddClip(std::move(clip));
      }
      timeline->AddTrack(std::move(track));
    }
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument("timeline " + name + ": " + e.what());
  }
  return timeline;
}

void TimelineAsset::RegisterTrack(const std::string& type, TrackReader reader) { Tracks()[type] = std::move(reader); }

void TimelineAsset::RegisterClip(const std::string& type, ClipReader reader) { Clips()[type] = std::move(reader); }

// In a bundle a timeline is an entry of type "TimelineAsset" whose "tracks" are as above.
static const bool registered = [] {
  AssetTypes::Register<TimelineAsset>(
      "TimelineAsset", [](const AssetSource& source) { return TimelineAsset::Read(source.entry, source.name); });
  return true;
}();

}  // namespace Engine
