#include "engine/animation/VertexAnimation.h"

#include <set>
#include <stdexcept>

#include "engine/catalog/AssetTypes.h"

namespace Engine {
namespace {
using nlohmann::json;

[[noreturn]] void Fail(const std::string& place, const std::string& what) {
  throw std::invalid_argument(place + ": " + what);
}

int ReadInt(const json& value, const std::string& place, int lowest) {
  if (!value.is_number_integer()) Fail(place, "must be a whole number");
  const auto n = value.get<long long>();
  if (n < lowest || n > 1'000'000'000) Fail(place, "must be at least " + std::to_string(lowest));
  return static_cast<int>(n);
}

VertexAnimationClip ReadClip(const json& node, const std::string& place) {
  if (!node.is_object()) Fail(place, "a clip must be an object");
  VertexAnimationClip clip;
  bool named = false, counted = false, ended = false;
  for (const auto& [key, value] : node.items()) {
    const std::string at = place + "." + key;
    if (key == "name") {
      if (!value.is_string() || value.get<std::string>().empty()) Fail(at, "must be a text that is not empty");
      clip.Name = value.get<std::string>();
      named = true;
    } else if (key == "startFrame") {
      clip.StartFrame = ReadInt(value, at, 0);
    } else if (key == "endFrame") {
      clip.EndFrame = ReadInt(value, at, 0);
      ended = true;
    } else if (key == "frameCount") {
      clip.FrameCount = ReadInt(value, at, 1);
      counted = true;
    } else if (key == "speed") {
      if (!value.is_number() || value.get<double>() < 0) Fail(at, "must be a number of 0 or more");
      clip.Speed = value.get<float>();
    } else if (key == "loop") {
      if (!value.is_boolean()) Fail(at, "must be true or false");
      clip.loop = value.get<bool>();
    } else {
      Fail(at, "unknown field");
    }
  }
  if (!named) Fail(place, "has no \"name\"");
  if (!counted) Fail(place, "has no \"frameCount\"");
  if (!ended) clip.EndFrame = clip.StartFrame + clip.FrameCount - 1;
  return clip;
}

const bool registered = [] {
  AssetTypes::Register<VertexAnimation>("VertexAnimation", [](const AssetSource& source) {
    auto bake = std::make_unique<VertexAnimation>();
    const json* clips = nullptr;
    for (const auto& [key, value] : source.entry.items()) {
      if (key == "name" || key == "type") continue;
      if (key == "clips") {
        clips = &value;
      } else if (key == "frameRate") {
        if (!value.is_number() || value.get<double>() != VertexAnimation::kFrameRate)
          Fail("frameRate", "clips are baked at 30 frames a second");
      } else {
        Fail(key, "unknown field");
      }
    }
    if (!clips) Fail("clips", "missing");
    bake->clips = VertexAnimation::ReadClips(*clips, "clips");
    return bake;
  });
  return true;
}();
}  // namespace

std::vector<VertexAnimationClip> VertexAnimation::ReadClips(const json& clips, const std::string& place) {
  if (!clips.is_array()) Fail(place, "must be an array of clips");
  std::vector<VertexAnimationClip> out;
  std::set<std::string, std::less<>> names;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const std::string at = place + "[" + std::to_string(i) + "]";
    VertexAnimationClip clip = ReadClip(clips[i], at);
    if (!names.insert(clip.Name).second) Fail(at + ".name", "\"" + clip.Name + "\" is named twice");
    out.push_back(std::move(clip));
  }
  return out;
}

}  // namespace Engine
