#include "assets/CatalogReset.h"
#include "engine/catalog/Catalog.h"
#include "engine/js/Binding.h"

// The catalogue's static interface as scripts see it: its reset, so that a script-driven
// reload can start the catalogue over as the boot road does.
struct Engine_Catalog_Wrap {
  static JS::MemberTable GetRegisterInfo() {
    return JS::ClassBuilder<Engine::Catalog>().Function("Clear", &CatalogReset::Clear).Build();
  }
};

static const JS::Registrar<Engine::Catalog> registrar("Engine.Catalog", &Engine_Catalog_Wrap::GetRegisterInfo);
