/*
 * Registers the fieldless piece marker by name during static initialisation.
 */
#include "station/StationPiece.h"

#include "engine/scene/ComponentRegistry.h"

namespace {
const bool kRegistered = [] {
  Engine::ComponentRegistry::Register<StationPiece>("StationPiece");
  return true;
}();
}  // namespace
