#include "bindings/EngineTypes.h"
#include "engine/app/Application.h"

struct Engine_Application_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::Application;
    return JS::ClassBuilder<Application>()
        .Function("Quit", [] { Application::Quit(); }, [](int exitCode) { Application::Quit(exitCode); })
        .StaticProperty("streamingAssetsPath", &Application::streamingAssetsPath)
        .StaticProperty("persistentDataPath", &Application::persistentDataPath)
        .StaticProperty("isPlaying", &Application::isPlaying)
        .Build();
  }
};

static const JS::Registrar<Engine::Application> registrar("Engine.Application",
                                                           &Engine_Application_Wrap::GetRegisterInfo);
