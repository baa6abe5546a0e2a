/*
 * Lets scripts show, pause, resume, seek and loop a video and read its position and length.
 */
#include "bindings/EngineTypes.h"
#include "render/PlayVideoOnWuix.h"

namespace {
using P = PlayVideoOnWuix;

struct PlayVideoOnWuix_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    // ToggleVideo has two forms, so lambdas pick the overload; without a file name the choice of
    // video is left to the host. The remaining methods have one form and are bound by their
    // address.
    return JS::ClassBuilder<P>()
        .Constructor(JS::New<P>())
        .Method("ShowVideo", &P::ShowVideo)
        .Method("ToggleVideo", [](P& p) { p.ToggleVideo(); }, [](P& p, std::string fileName) { p.ToggleVideo(fileName); })
        .Method("PauseVideo", &P::PauseVideo)
        .Method("ResumePlay", &P::ResumePlay)
        .Method("SeekVideo", &P::SeekVideo)
        .Method("PlayVideoManually", &P::PlayVideoManually)
        .Method("GetCurrentVideoTime", &P::GetCurrentVideoTime)
        .Method("GetVideoLength", &P::GetVideoLength)
        .Method("SetVolume", &P::SetVolume)
        .Method("SetLoop", &P::SetLoop)
        .Property("isIdle", &P::isIdle)
        .Build();
  }
};
const JS::Registrar<P, Engine::Behaviour> kPlayVideoOnWuix("PlayVideoOnWuix", &PlayVideoOnWuix_Wrap::GetRegisterInfo);
}  // namespace
