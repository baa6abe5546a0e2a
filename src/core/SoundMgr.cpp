#include "core/SoundMgr.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/audio/StudioEventEmitter.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"

using namespace Engine::Audio;

namespace {
std::unique_ptr<SoundMgr>& Single() {
  static std::unique_ptr<SoundMgr> single;
  return single;
}

const std::string kMusicPrefix = "event:/Music";
const std::string kDrawCardMusic = "event:/Music/BG_drawCard";

bool IsPlaying(const EventInstance& instance) {
  PlaybackState state;
  return instance.getPlaybackState(state) == Result::OK && state == PlaybackState::PLAYING;
}

void Apply(EventInstance& instance, const std::optional<SoundMgr::Parameters>& args) {
  if (!args) return;
  for (const auto& [name, value] : *args) instance.setParameterByName(name, value);
}

[[maybe_unused]] const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<SoundCtrl>("SoundCtrl");
  return true;
}();
}  // namespace

SoundMgr& SoundMgr::Ins() {
  auto& single = Single();
  if (!single) single.reset(new SoundMgr());
  return *single;
}

void SoundMgr::ResetForTests() { Single().reset(); }

SoundMgr::SoundMgr() { RuntimeManager::LoadNativeLibraries(); }

void SoundMgr::set_musicVolume(float value) {
  if (value == _musicVolume) return;
  _musicVolume = value;
  updateMusicVolume();
}

void SoundMgr::set_soundVolume(float value) {
  if (value == _soundVolume) return;
  _soundVolume = value;
  updateSoundVolume();
}

void SoundMgr::updateMusicVolume() {
  for (auto& [_, instance] : musicDict) instance.setVolume(_musicVolume);
}

void SoundMgr::updateSoundVolume() {
  for (auto& [_, group] : soundDict)
    for (auto& [__, instance] : group) instance.setVolume(_soundVolume);
}

void SoundMgr::Lookup(const EventDescription& description) {
  if (!description.isValid()) return;
  description.loadSampleData();
  StudioSystem::update();
  LoadingState state = LoadingState::LOADING;
  description.getSampleLoadingState(state);
  while (state == LoadingState::LOADING) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    description.getSampleLoadingState(state);
  }
}

void SoundMgr::Lookup(const EventReference& reference) { Lookup(RuntimeManager::GetEventDescription(reference)); }
void SoundMgr::Lookup(const std::string& path) { Lookup(RuntimeManager::GetEventDescription(path)); }

void SoundMgr::PlayOneShot(const EventReference& name, Engine::Vector3 position) {
  if (!isSoundEnable || name.IsNull()) return;
  PlayCreated(RuntimeManager::CreateInstance(name), std::nullopt, position).release();
}

void SoundMgr::PlayOneShot(const std::optional<std::string>& name, Engine::Vector3 position) {
  if (!isSoundEnable) return;
  PlayCreated(RuntimeManager::CreateInstance(name.value_or("")), std::nullopt, position).release();
}

SoundMgr::Instance SoundMgr::PlayCreated(Instance instance, const std::optional<Parameters>& args,
                                         Engine::Vector3 position) {
  if (!instance.isValid()) return instance;
  Apply(instance, args);
  instance.set3DAttributes(position);
  instance.setVolume(_soundVolume);
  instance.start();
  return instance;
}

SoundMgr::Instance SoundMgr::CreateMusic(const EventReference& eventName) {
  if (!isMusicEnable || eventName.IsNull()) return {};
  std::string path;
  try {
    path = RuntimeManager::PathForGUID(eventName.guid);
  } catch (const std::exception&) {
    Engine::Log::Error("找不到背景音乐 " + eventName.ToString());
    return {};
  }
  return CreateMusic(path);
}

SoundMgr::Instance SoundMgr::CreateMusic(const std::string& eventName) {
  if (!isMusicEnable) return {};
  if (auto it = musicDict.find(eventName); it != musicDict.end()) return it->second;
  try {
    Lookup(eventName);
    auto instance = RuntimeManager::CreateInstance(eventName);
    instance.setVolume(_musicVolume);
    musicDict[eventName] = instance;
    lastMusicEvent = eventName;
    return instance;
  } catch (const std::exception&) {
    Engine::Log::Error("找不到背景音乐 " + eventName);
    return {};
  }
}

SoundMgr::Instance SoundMgr::PlayMusic(const std::optional<std::string>& eventName,
                                       const std::optional<Parameters>& args) {
  if (!isMusicEnable) return {};
  const std::string path = eventName.value_or("");
  if (lastMusicEvent && !lastMusicEvent->empty()) {
    if (auto it = musicDict.find(*lastMusicEvent); it != musicDict.end()) {
      if (*lastMusicEvent == path) return it->second;
      if (it->second.stop(StopMode::IMMEDIATE) == Result::OK) it->second.release();
      musicDict.erase(it);
    }
  }
  Instance instance;
  if (auto it = musicDict.find(path); it != musicDict.end()) {
    instance = it->second;
    instance.setVolume(_musicVolume);
    instance.start();
  } else {
    Lookup(path);  // an unknown or empty path fails to the caller
    instance = RuntimeManager::CreateInstance(path);
    instance.setVolume(_musicVolume);
    instance.start();
    musicDict[path] = instance;
  }
  lastMusicEvent = path;
  Apply(instance, args);
  return instance;
}

void SoundMgr::StopMusic(const std::string& eventName, const std::optional<Parameters>&) {
  auto it = musicDict.find(eventName);
  if (it == musicDict.end()) return;
  if (IsPlaying(it->second)) it->second.stop(StopMode::IMMEDIATE);
  it->second.release();
  musicDict.erase(it);
}

void SoundMgr::PauseMusic(const std::string& eventName, bool ret, const std::optional<Parameters>&) {
  if (!isMusicEnable) return;
  auto it = musicDict.find(eventName);
  if (it == musicDict.end()) return;
  if (ret)
    it->second.stop(StopMode::IMMEDIATE);
  else
    it->second.start();
}

std::map<std::string, SoundMgr::Instance>& SoundMgr::Group(int install) { return soundDict[install]; }

SoundMgr::Instance SoundMgr::CreateSound(const EventReference& eventName, int install) {
  if (!isSoundEnable || eventName.IsNull()) return {};
  auto& group = Group(install);
  try {
    std::string path = RuntimeManager::PathForGUID(eventName.guid);
    if (auto it = group.find(path); it != group.end()) return it->second;
    Lookup(eventName);
    auto instance = RuntimeManager::CreateInstance(eventName);
    instance.setVolume(_soundVolume);
    group[path] = instance;
    return instance;
  } catch (const std::exception&) {
    Engine::Log::Error("找不到音效文件 " + eventName.ToString());
    return {};
  }
}

SoundMgr::Instance SoundMgr::CreateSound(const std::optional<std::string>& eventName, int install) {
  if (!eventName || eventName->empty()) return {};
  if (eventName->starts_with(kMusicPrefix)) return CreateMusic(*eventName);
  if (!isSoundEnable) return {};
  auto& group = Group(install);
  if (auto it = group.find(*eventName); it != group.end()) return it->second;
  try {
    Lookup(*eventName);
    auto instance = RuntimeManager::CreateInstance(*eventName);
    instance.setVolume(_soundVolume);
    group[*eventName] = instance;
    return instance;
  } catch (const std::exception&) {
    Engine::Log::Error("找不到音效文件 " + *eventName);
    return {};
  }
}

namespace {
// Starts the instance unless it is playing already; one that plays keeps playing.
void StartUnlessPlaying(SoundMgr::Instance& instance, float volume) {
  PlaybackState state;
  if (instance.getPlaybackState(state) != Result::OK || state == PlaybackState::PLAYING) return;
  instance.setVolume(volume);
  instance.start();
}
}  // namespace

template <class Event>
SoundMgr::Instance SoundMgr::PlayFromGroup(const Event& eventName, int install, const std::optional<Parameters>& args,
                                           Engine::Vector3 position) {
  if (!isSoundEnable) return {};
  auto instance = CreateSound(eventName, install);
  Apply(instance, args);
  instance.set3DAttributes(position);
  StartUnlessPlaying(instance, _soundVolume);
  return instance;
}

SoundMgr::Instance SoundMgr::PlaySound(const EventReference& eventName, int install,
                                       const std::optional<Parameters>& args, Engine::Vector3 position) {
  return PlayFromGroup(eventName, install, args, position);
}

SoundMgr::Instance SoundMgr::PlaySound(const std::optional<std::string>& eventName, int install,
                                       const std::optional<Parameters>& args, Engine::Vector3 position) {
  return PlayFromGroup(eventName, install, args, position);
}

void SoundMgr::StopSound(const std::string& eventName, int install, const std::optional<Parameters>& args) {
  auto group = soundDict.find(install);
  if (group == soundDict.end()) return;
  auto it = group->second.find(eventName);
  if (it == group->second.end()) return;
  Apply(it->second, args);
  if (IsPlaying(it->second)) it->second.stop(StopMode::ALLOWFADEOUT);
  it->second.release();
  group->second.erase(it);
}

void SoundMgr::StopGroup(int install) {
  auto group = soundDict.find(install);
  if (group == soundDict.end()) return;
  for (auto it = group->second.begin(); it != group->second.end();) {
    if (!IsPlaying(it->second)) {
      ++it;
      continue;
    }
    it->second.stop(StopMode::ALLOWFADEOUT);
    it->second.release();
    it = group->second.erase(it);
  }
}

void SoundMgr::ClearSound(int index) {
  auto group = soundDict.find(index);
  if (group == soundDict.end()) return;
  for (auto& [_, instance] : group->second) {
    instance.stop(StopMode::IMMEDIATE);
    instance.release();
  }
  soundDict.erase(group);
}

void SoundMgr::MuteAllMusic(bool mute) {
  isMusicEnable = !mute;
  for (auto& [path, instance] : musicDict) {
    if (path == kDrawCardMusic)
      instance.stop(StopMode::ALLOWFADEOUT);
    else
      instance.setPaused(mute);
  }
}

void SoundMgr::MuteAllSound(bool mute) {
  isSoundEnable = !mute;
  if (!mute) return;
  for (auto& [_, group] : soundDict)
    for (auto& [__, instance] : group) instance.stop(StopMode::ALLOWFADEOUT);
}

void SoundCtrl::Awake() {
  if (auto* emitter = GetComponent<StudioEventEmitter>()) emitter->set_enabled(SoundMgr::Ins().SoundEnable());
}
