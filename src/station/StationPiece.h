#pragma once
// Marks a station mesh that a tap can hit (StationSelector::AddComponentToPieces adds it).
#include "engine/scene/Behaviour.h"

class StationPiece : public Engine::Cloneable<StationPiece, Engine::Behaviour> {};
