#pragma once
// A sub-part of a piece that spins once its piece has docked.
#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

struct PieceRotationInfo {
  Engine::Ref<Engine::Transform> piece;
  float pieceStartRotateTime = 1;  // seconds over which the spin speeds up from rest
  float pieceRotateSpeed = 0;      // degrees per second at full speed; 0 or less: no spin
  // Recorded the first time the record's piece is sent to its start position.
  std::optional<Engine::Quaternion> originLocalRotation;
  std::optional<Engine::Vector3> originLocalPos;
  // The slash path of `piece` as the tasks file holds it (written on save, resolved on read).
  std::optional<std::string> piecePath;
};
