#pragma once
// The host's single audio manager: background music (one instance per event path, one
// current music) and sounds grouped by an owner id (one instance per event and owner), with
// the music and sound switches and volumes applied to what it plays. The saved switches are
// applied by the scripts through MuteAllMusic and MuteAllSound. Main thread only.
#include <map>
#include <optional>
#include <string>

#include "engine/audio/RuntimeManager.h"
#include "engine/audio/Studio.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

class SoundMgr {
 public:
  using Instance = Engine::Audio::EventInstance;
  using EventReference = Engine::Audio::EventReference;
  using Parameters = std::map<std::string, float>;

  static SoundMgr& Ins();

  bool SoundEnable() const { return isSoundEnable; }
  float musicVolume() const { return _musicVolume; }
  void set_musicVolume(float value);
  float soundVolume() const { return _soundVolume; }
  void set_soundVolume(float value);

  // Blocks while the event's sample data loads.
  void Lookup(const Engine::Audio::EventDescription& description);
  void Lookup(const EventReference& reference);
  void Lookup(const std::string& path);

  void PlayOneShot(const EventReference& name, Engine::Vector3 position = Engine::Vector3::zero);
  void PlayOneShot(const std::optional<std::string>& name, Engine::Vector3 position = Engine::Vector3::zero);
  Instance CreateMusic(const EventReference& eventName);
  Instance CreateMusic(const std::string& eventName);
  Instance PlayMusic(const std::optional<std::string>& eventName, const std::optional<Parameters>& args = std::nullopt);
  void StopMusic(const std::string& eventName, const std::optional<Parameters>& dict = std::nullopt);
  void PauseMusic(const std::string& eventName, bool ret, const std::optional<Parameters>& dict = std::nullopt);
  Instance CreateSound(const EventReference& eventName, int install);
  Instance CreateSound(const std::optional<std::string>& eventName, int install);
  Instance PlaySound(const EventReference& eventName, int install, const std::optional<Parameters>& args = std::nullopt,
                     Engine::Vector3 position = Engine::Vector3::zero);
  Instance PlaySound(const std::optional<std::string>& eventName, int install,
                     const std::optional<Parameters>& args = std::nullopt,
                     Engine::Vector3 position = Engine::Vector3::zero);
  void StopSound(const std::string& eventName, int install, const std::optional<Parameters>& args = std::nullopt);
  void StopGroup(int install);
  void ClearSound(int index);
  void MuteAllMusic(bool mute);
  void MuteAllSound(bool mute);
  void updateMusicVolume();
  void updateSoundVolume();

  // Read-only views for diagnostics and tests.
  const std::map<std::string, Instance>& music() const { return musicDict; }
  const std::map<int, std::map<std::string, Instance>>& sounds() const { return soundDict; }
  const std::optional<std::string>& lastMusic() const { return lastMusicEvent; }

  // Drops the single manager (tests); the next Ins makes a fresh one.
  static void ResetForTests();

 private:
  SoundMgr();
  std::map<std::string, Instance>& Group(int install);
  Instance PlayCreated(Instance instance, const std::optional<Parameters>& args, Engine::Vector3 position);
  template <class Event>
  Instance PlayFromGroup(const Event& eventName, int install, const std::optional<Parameters>& args,
                         Engine::Vector3 position);

  std::map<std::string, Instance> musicDict;
  std::map<int, std::map<std::string, Instance>> soundDict;
  std::optional<std::string> lastMusicEvent;
  bool isSoundEnable = true;
  bool isMusicEnable = true;
  float _musicVolume = 1.0f;
  float _soundVolume = 1.0f;
};

// Switches the event emitter on its own object on or off by the sound switch when created.
class SoundCtrl : public Engine::Cloneable<SoundCtrl, Engine::Behaviour> {
 protected:
  void Awake() override;
};
