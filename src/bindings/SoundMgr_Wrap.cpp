#include "bindings/AudioTypes.h"
#include "bindings/EngineTypes.h"
#include "core/SoundMgr.h"

namespace {
using Engine::Vector3;
using Ref = Engine::Audio::EventReference;
using Path = std::optional<std::string>;
using Params = SoundMgr::Parameters;  // null reads as an empty map: nothing to apply

struct SoundMgr_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<SoundMgr>()
        .StaticProperty("Ins", [] { return &SoundMgr::Ins(); })
        .Property("SoundEnable", &SoundMgr::SoundEnable)
        .Property("musicVolume", &SoundMgr::musicVolume, &SoundMgr::set_musicVolume)
        .Property("soundVolume", &SoundMgr::soundVolume, &SoundMgr::set_soundVolume)
        .Method("PlayOneShot", [](SoundMgr& m, const Ref& e) { m.PlayOneShot(e); },
                [](SoundMgr& m, Path e) { m.PlayOneShot(e); },
                [](SoundMgr& m, const Ref& e, Vector3 p) { m.PlayOneShot(e, p); },
                [](SoundMgr& m, Path e, Vector3 p) { m.PlayOneShot(e, p); })
        .Method("CreateMusic", [](SoundMgr& m, const Ref& e) { return m.CreateMusic(e); },
                [](SoundMgr& m, std::string e) { return m.CreateMusic(e); })
        .Method("PlayMusic", [](SoundMgr& m, Path e) { return m.PlayMusic(e); },
                [](SoundMgr& m, Path e, Params a) { return m.PlayMusic(e, a); })
        .Method("StopMusic", [](SoundMgr& m, std::string e, Params d) { m.StopMusic(e, d); })
        .Method("PauseMusic", [](SoundMgr& m, std::string e, bool ret, Params d) { m.PauseMusic(e, ret, d); })
        .Method("StopSound", [](SoundMgr& m, std::string e, int g) { m.StopSound(e, g); },
                [](SoundMgr& m, std::string e, int g, Params a) { m.StopSound(e, g, a); })
        .Method("StopGroup", &SoundMgr::StopGroup)
        .Method("ClearSound", &SoundMgr::ClearSound)
        .Method("CreateSound", [](SoundMgr& m, Path e, int g) { return m.CreateSound(e, g); })
        .Method("PlaySound", [](SoundMgr& m, const Ref& e, int g) { return m.PlaySound(e, g); },
                [](SoundMgr& m, Path e, int g) { return m.PlaySound(e, g); },
                [](SoundMgr& m, const Ref& e, int g, Params a) { return m.PlaySound(e, g, a); },
                [](SoundMgr& m, Path e, int g, Params a) { return m.PlaySound(e, g, a); },
                [](SoundMgr& m, const Ref& e, int g, Params a, Vector3 p) { return m.PlaySound(e, g, a, p); },
                [](SoundMgr& m, Path e, int g, Params a, Vector3 p) { return m.PlaySound(e, g, a, p); })
        .Method("MuteAllMusic", &SoundMgr::MuteAllMusic)
        .Method("MuteAllSound", &SoundMgr::MuteAllSound)
        .Build();
  }
};

const JS::Registrar<SoundMgr> kSoundMgr("SoundMgr", &SoundMgr_Wrap::GetRegisterInfo);
}  // namespace
