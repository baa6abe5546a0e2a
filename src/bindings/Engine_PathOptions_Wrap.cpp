#include "bindings/EngineTypes.h"

struct Engine_PathOptions_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    using Engine::PathOptions;
    return JS::ClassBuilder<PathOptions>()
        .CopyByValue()
        .Constructor([] { return PathOptions{}; })
        .Property("isClosedPath", &PathOptions::isClosedPath)
        .Property("orientType", &PathOptions::orientType)
        .Property("lookAtPosition", &PathOptions::lookAtPosition)
        .Property("lookAhead", &PathOptions::lookAhead)
        .Build();
  }
};

static const JS::Registrar<Engine::PathOptions> registrar("Engine.PathOptions", &Engine_PathOptions_Wrap::GetRegisterInfo);
