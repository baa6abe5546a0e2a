#pragma once
// The direction in which a piece travels while it docks (the offsets are in
// SpaceStationManager::GetDirection).

enum class MoveDirection : int { x = 0, z = 1, y = 2, minusX = 3, minusY = 4, minusZ = 5 };
